<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ReloadHelp</name>
    <message>
        <location filename="../src/app/reloadhelp.cpp" line="9"/>
        <source>Reloading, from the phone&apos;s menu:
  F5                 Reload: load the skin&apos;s files again
  Reload on change   follow the skin&apos;s files on disk, back to the same screen
                     after each change (on at start)
A reload that fails keeps the last good version and marks the status bar with
the file and line that failed; a click on the mark opens the Problems window.</source>
        <translation>Загрузка заново, из меню телефона:
  F5                 «Загрузить заново»: загрузить файлы скина заново
  «Загружать заново при изменении»
                     следить за файлами скина на диске и после каждого
                     изменения возвращаться на тот же экран (включено при запуске)
Неудачная загрузка оставляет прежнюю исправную версию и отмечает в строке
состояния файл и строку с ошибкой; щелчок по отметке открывает окно «Проблемы».</translation>
    </message>
</context>
<context>
    <name>lsp::Tfrm_main</name>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="117"/>
        <source>Reload</source>
        <translation>Загрузить заново</translation>
    </message>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="123"/>
        <source>Reload on change</source>
        <translation>Загружать заново при изменении</translation>
    </message>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="129"/>
        <source>Problems...</source>
        <translation>Проблемы...</translation>
    </message>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="132"/>
        <source>Zoom</source>
        <translation>Лупа</translation>
    </message>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="149"/>
        <source>Reload failed: %1</source>
        <translation>Не удалось загрузить заново: %1</translation>
    </message>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="216"/>
        <source>%1 · last good version</source>
        <translation>%1 · прежняя версия</translation>
    </message>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="389"/>
        <source>The phone shows the files as they were before. A click opens the Problems window on the line.</source>
        <translation>Телефон показывает файлы такими, какими они были до этого. Щелчок открывает окно «Проблемы» на этой строке.</translation>
    </message>
</context>
</TS>
