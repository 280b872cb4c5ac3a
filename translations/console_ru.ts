<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>lsp::SkinSearch</name>
    <message>
        <source>Cannot read the folder %1: %2</source>
        <translation>Не удаётся прочитать папку %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Не удаётся прочитать %1: %2</translation>
    </message>
    <message>
        <source>it is a link that leads nowhere</source>
        <translation>это ссылка в никуда</translation>
    </message>
    <message>
        <source>it is a FIFO, not a regular file</source>
        <translation>это FIFO, а не обычный файл</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>это устройство, а не обычный файл</translation>
    </message>
    <message>
        <source>it is a socket, not a regular file</source>
        <translation>это сокет, а не обычный файл</translation>
    </message>
    <message>
        <source>it is a folder, not a regular file</source>
        <translation>это папка, а не обычный файл</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>its path is %1 bytes long, longer than the %2 that the system opens</source>
        <translation>его путь длиной %1 байт, длиннее %2, которые открывает система</translation>
    </message>
</context>
<context>
    <name>lsp::SkinPathAlias</name>
    <message>
        <source>Cannot open %1: its file name is not UTF-8</source>
        <translation>Не удаётся открыть %1: имя файла не в UTF-8</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Не удаётся открыть %1: %2</translation>
    </message>
    <message>
        <source>Cannot open %1: its folder&apos;s name is not UTF-8, and without /proc it cannot be reached</source>
        <translation>Не удаётся открыть %1: имя его папки не в UTF-8, а без /proc до неё не добраться</translation>
    </message>
    <message>
        <source>Cannot open %1: its folder&apos;s name is not UTF-8</source>
        <translation>Не удаётся открыть %1: имя его папки не в UTF-8</translation>
    </message>
</context>
<context>
    <name>lsp::Comparison</name>
    <message>
        <source>it is empty</source>
        <translation>он пуст</translation>
    </message>
    <message>
        <source>it is no PNG, GIF, JPEG, TIFF or BMP picture</source>
        <translation>это не картинка PNG, GIF, JPEG, TIFF или BMP</translation>
    </message>
    <message>
        <source>it is a JPEG picture of more than %1 scans</source>
        <translation>это картинка JPEG больше чем из %1 проходов</translation>
    </message>
    <message>
        <source>it is %1x%2 pixels, more than %3 on a side</source>
        <translation>в нём %1x%2 пикселей, больше %3 по стороне</translation>
    </message>
    <message>
        <source>it is damaged or cut short</source>
        <translation>он повреждён или обрезан</translation>
    </message>
    <message>
        <source>it is damaged or cut short (%1)</source>
        <translation>он повреждён или обрезан (%1)</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>он больше %1 байт</translation>
    </message>
</context>
<context>
    <name>lsp::CheckMode</name>
    <message>
        <source>No skin configuration file (.lss) under %1</source>
        <translation>В %1 нет ни одного файла настроек скина (.lss)</translation>
    </message>
</context>
<context>
    <name>lsp::GalleryMode</name>
    <message>
        <source>--jobs %1 is more than four renderers a core: %2 run at once</source>
        <translation>--jobs %1 — больше четырёх отрисовщиков на ядро: одновременно работают %2</translation>
    </message>
</context>
<context>
    <name>lsp::GalleryRunner</name>
    <message>
        <source>Still not done after %1 s</source>
        <translation>Не готов и через %1 с</translation>
    </message>
</context>
<context>
    <name>SheetsCommandLine</name>
    <message>
        <source>--%1 writes %2 files, named so; not &apos;%3&apos;</source>
        <translation>--%1 записывает файлы %2 с таким расширением, а не «%3»</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Cannot write to standard output</source>
        <translation>Не удаётся писать в стандартный вывод</translation>
    </message>
</context>
</TS>
