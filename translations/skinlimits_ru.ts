<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>lsp::SkinLimits</name>
    <message>
        <location filename="../src/skin/skinlimits.cpp" line="23"/>
        <source>Only the start of %1 is read: its line %2 is longer than %3 bytes</source>
        <translation>Прочитано только начало %1: его строка %2 длиннее %3 байт</translation>
    </message>
    <message>
        <location filename="../src/skin/skinlimits.cpp" line="32"/>
        <source>%1 is not loaded: its line %2 is longer than %3 bytes, and a save would cut it</source>
        <translation>%1 не загружен: его строка %2 длиннее %3 байт, и сохранение обрезало бы её</translation>
    </message>
</context>
</TS>
