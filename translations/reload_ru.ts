<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>WindowHelp</name>
    <message>
        <location filename="../src/app/windowhelp.cpp" line="16"/>
        <source>Right click on the phone</source>
        <translation>Щелчок правой кнопкой по телефону</translation>
    </message>
    <message>
        <location filename="../src/app/windowhelp.cpp" line="17"/>
        <source>The phone&apos;s context menu.</source>
        <translation>Контекстное меню телефона.</translation>
    </message>
    <message>
        <location filename="../src/app/windowhelp.cpp" line="18"/>
        <source>F5, Reload</source>
        <translation>F5, «Загрузить заново»</translation>
    </message>
    <message>
        <location filename="../src/app/windowhelp.cpp" line="18"/>
        <source>Load the skin&apos;s files again.</source>
        <translation>Загрузить файлы скина заново.</translation>
    </message>
    <message>
        <location filename="../src/app/windowhelp.cpp" line="19"/>
        <source>Reload on change</source>
        <translation>Загружать заново при изменении</translation>
    </message>
    <message>
        <location filename="../src/app/windowhelp.cpp" line="20"/>
        <source>Follow the skin&apos;s files on disk, back to the same screen after each change (on at start).</source>
        <translation>Следить за файлами скина на диске и после каждого изменения возвращаться на тот же экран (включено при запуске).</translation>
    </message>
    <message>
        <location filename="../src/app/windowhelp.cpp" line="22"/>
        <source>F8, Problems...</source>
        <translation>F8, «Проблемы...»</translation>
    </message>
    <message>
        <location filename="../src/app/windowhelp.cpp" line="23"/>
        <source>The problems of the skin shown, as --check lists them.</source>
        <translation>Проблемы показанного скина, как их перечисляет --check.</translation>
    </message>
    <message>
        <location filename="../src/app/windowhelp.cpp" line="30"/>
        <source>In the window:</source>
        <translation>В окне:</translation>
    </message>
</context>
<context>
    <name>lsp::Tfrm_main</name>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="115"/>
        <source>Reload</source>
        <translation>Загрузить заново</translation>
    </message>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="121"/>
        <source>Reload on change</source>
        <translation>Загружать заново при изменении</translation>
    </message>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="127"/>
        <source>Problems...</source>
        <translation>Проблемы...</translation>
    </message>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="135"/>
        <source>Reload failed: %1</source>
        <translation>Не удалось загрузить заново: %1</translation>
    </message>
</context>
</TS>
