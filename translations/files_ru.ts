<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>lsp::AtomicWrite</name>
    <message>
        <location filename="../src/skin/atomicwrite.cpp" line="41"/>
        <source>a folder of that name is in the way</source>
        <translation>на этом месте папка с таким же именем</translation>
    </message>
    <message>
        <location filename="../src/skin/atomicwrite.cpp" line="46"/>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <location filename="../src/skin/atomicwrite.cpp" line="51"/>
        <source>the old file cannot be replaced</source>
        <translation>старый файл нельзя заменить</translation>
    </message>
    <message>
        <location filename="../src/skin/atomicwrite.cpp" line="56"/>
        <source>the file is read-only</source>
        <translation>файл только для чтения</translation>
    </message>
    <message>
        <location filename="../src/skin/atomicwrite.cpp" line="112"/>
        <source>Cannot write %1: %2</source>
        <translation>Не удаётся записать %1: %2</translation>
    </message>
    <message>
        <location filename="../src/skin/atomicwrite.cpp" line="128"/>
        <location filename="../src/skin/atomicwrite.cpp" line="340"/>
        <source>it is a symbolic link to %1, which does not exist</source>
        <translation>это символическая ссылка на %1, которого не существует</translation>
    </message>
    <message>
        <location filename="../src/skin/atomicwrite.cpp" line="293"/>
        <source>%1; the old content could not be put back either: %2</source>
        <translation>%1; прежнее содержимое тоже не удалось вернуть: %2</translation>
    </message>
</context>
<context>
    <name>lsp::Screenshot</name>
    <message>
        <location filename="../src/render/screenshot.cpp" line="35"/>
        <source>it is not a folder</source>
        <translation>это не папка</translation>
    </message>
    <message>
        <location filename="../src/render/screenshot.cpp" line="50"/>
        <source>Cannot save a screenshot in %1: all %2 file names are taken</source>
        <translation>Не удаётся сохранить скриншот в %1: все %2 имён файлов заняты</translation>
    </message>
    <message>
        <location filename="../src/render/screenshot.cpp" line="118"/>
        <source>Cannot create the folder %1: %2</source>
        <translation>Не удаётся создать папку %1: %2</translation>
    </message>
</context>
<context>
    <name>lsp::SkinSaver</name>
    <message>
        <location filename="../src/skin/skinsaver.cpp" line="27"/>
        <source>the file is read-only</source>
        <translation>файл только для чтения</translation>
    </message>
    <message>
        <location filename="../src/skin/skinsaver.cpp" line="42"/>
        <source>No backup could be made: %1 as it was before this save is not kept.</source>
        <translation>Резервную копию сделать не удалось: прежнее содержимое %1 не сохранено.</translation>
    </message>
    <message>
        <location filename="../src/skin/skinsaver.cpp" line="58"/>
        <source>Cannot make the backup %1: it is a symbolic link to %2, which does not exist</source>
        <translation>Не удаётся сделать резервную копию %1: это символическая ссылка на %2, которого не существует</translation>
    </message>
</context>
</TS>
