<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>lsp::Tfrm_main</name>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="109"/>
        <source>Reload</source>
        <translation>Загрузить заново</translation>
    </message>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="113"/>
        <source>Reload on change</source>
        <translation>Загружать заново при изменении</translation>
    </message>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="122"/>
        <source>Reload failed: %1</source>
        <translation>Не удалось загрузить заново: %1</translation>
    </message>
</context>
</TS>
