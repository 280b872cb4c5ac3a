<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>lsp::SkinReloader</name>
    <message>
        <location filename="../src/watch/skinreloader.cpp" line="28"/>
        <location filename="../src/watch/skinreloader.cpp" line="164"/>
        <source>%1 is missing</source>
        <translation>%1 отсутствует</translation>
    </message>
    <message>
        <location filename="../src/watch/skinreloader.cpp" line="177"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../src/watch/skinreloader.cpp" line="181"/>
        <source>%1 cannot be read</source>
        <translation>%1 не читается</translation>
    </message>
</context>
</TS>
