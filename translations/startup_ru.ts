<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Startup</name>
    <message>
        <location filename="../src/app/main.cpp" line="47"/>
        <source>No display here, so no window: --render and --shots work without one.</source>
        <translation>Дисплея нет, поэтому нет и окна: --render и --shots работают без него.</translation>
    </message>
</context>
</TS>
