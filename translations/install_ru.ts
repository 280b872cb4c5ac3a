<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DesktopFileTypeRegistrar</name>
    <message>
        <location filename="../src/app/desktopfiletyperegistrar.cpp" line="71"/>
        <location filename="../src/app/desktopfiletyperegistrar.cpp" line="100"/>
        <source>Cannot read %1: %2</source>
        <translation>Не удаётся прочитать %1: %2</translation>
    </message>
    <message>
        <location filename="../src/app/desktopfiletyperegistrar.cpp" line="79"/>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <location filename="../src/app/desktopfiletyperegistrar.cpp" line="81"/>
        <location filename="../src/app/desktopfiletyperegistrar.cpp" line="93"/>
        <source>it is larger than %1 MB</source>
        <translation>он больше %1 МБ</translation>
    </message>
    <message>
        <location filename="../src/app/desktopfiletyperegistrar.cpp" line="329"/>
        <source>HOME is not set, so there is no user folder to register it in</source>
        <translation>HOME не задана, и папки пользователя для регистрации нет</translation>
    </message>
</context>
</TS>
