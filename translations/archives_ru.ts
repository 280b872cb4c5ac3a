<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>lsp::SkinArchive</name>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>its entry %1 has an absolute path</source>
        <translation>его запись %1 задана абсолютным путём</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>its entry %1 names a drive</source>
        <translation>его запись %1 указывает диск</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>its entry %1 climbs out of the archive</source>
        <translation>его запись %1 выходит за пределы архива</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>its entry %1 has a control character in its name</source>
        <translation>в имени его записи %1 есть управляющий символ</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>a symbolic link</source>
        <translation>символическая ссылка</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>a device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>a FIFO</source>
        <translation>FIFO</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>no regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>it is damaged</source>
        <translation>он повреждён</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>Cannot read %1: %2</source>
        <translation>Не удаётся прочитать %1: %2</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>it holds more than %1 entries, more than any skin</source>
        <translation>в нём больше %1 записей — больше, чем в любом скине</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>out of memory</source>
        <translation>не хватает памяти</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>it is no archive that can be read (zip, tar, tar.gz, tar.bz2)</source>
        <translation>это не архив, который можно прочитать (zip, tar, tar.gz, tar.bz2)</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>it inflates past %1 MB, more than any skin</source>
        <translation>при распаковке он больше %1 МБ — больше любого скина</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>it inflates more than %1 times its size, past what any skin does</source>
        <translation>при распаковке он вырастает больше чем в %1 раз — ни один скин так не сжимается</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>its entry %1 is encrypted</source>
        <translation>его запись %1 зашифрована</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>its entry %1 is a link</source>
        <translation>его запись %1 — ссылка</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>its entry %1 is %2, not a regular file</source>
        <translation>его запись %1 — %2, а не обычный файл</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>its entries %1 and %2 differ only in letter case, one name on Windows</source>
        <translation>его записи %1 и %2 различаются только регистром букв, в Windows это одно имя</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>it holds %1 both as a file and as a folder</source>
        <translation>в нём %1 есть и как файл, и как папка</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>it holds %1 twice</source>
        <translation>в нём %1 дважды</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>Cannot read %1: it is not a regular file</source>
        <translation>Не удаётся прочитать %1: это не обычный файл</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>Cannot read %1: it is larger than %2 MB, more than any skin</source>
        <translation>Не удаётся прочитать %1: он больше %2 МБ — больше любого скина</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>it is not a readable regular file</source>
        <translation>это не обычный файл, который можно прочитать</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>Cannot unpack into %1: %2 exists already</source>
        <translation>Не удаётся распаковать в %1: %2 уже существует</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>Cannot unpack into %1: cannot make the folder of %2</source>
        <translation>Не удаётся распаковать в %1: не удаётся создать папку для %2</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>Cannot write %1: %2</source>
        <translation>Не удаётся записать %1: %2</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>No skin configuration file %1 in %2</source>
        <translation>В %2 нет файла настроек скина %1</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>%1 holds no skin configuration file (.lss)</source>
        <translation>В %1 нет файла настроек скина (.lss)</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>%1 holds %2 skins; name one as %3: %4</source>
        <translation>В %1 скинов: %2; укажите один как %3: %4</translation>
    </message>
    <message>
        <location filename="../src/skin/skinarchive.cpp"/>
        <source>Cannot unpack %1: %2</source>
        <translation>Не удаётся распаковать %1: %2</translation>
    </message>
</context>
<context>
    <name>lsp::SkinSearch</name>
    <message>
        <location filename="../src/skin/skinsearch.cpp"/>
        <source>Cannot read %1: its file name is not UTF-8</source>
        <translation>Не удаётся прочитать %1: его имя файла не в UTF-8</translation>
    </message>
</context>
<context>
    <name>lsp::WidgetDialogs</name>
    <message>
        <location filename="../src/app/widgetdialogs.cpp"/>
        <source>%1 holds several skins. Which one to show?</source>
        <translation>В %1 несколько скинов. Какой показать?</translation>
    </message>
    <message>
        <location filename="../src/app/widgetdialogs.cpp"/>
        <source>Unpack to folder...</source>
        <translation>Распаковать в папку...</translation>
    </message>
    <message>
        <location filename="../src/app/widgetdialogs.cpp"/>
        <source>Unpack the skin archive into</source>
        <translation>Распаковать архив скина в</translation>
    </message>
</context>
<context>
    <name>lsp::Tfrm_main</name>
    <message>
        <location filename="../src/app/tfrm_main.cpp"/>
        <source>%1 is an archive, which cannot be saved into. Unpack it to a folder, and save the skin there?</source>
        <translation>%1 — архив, в него нельзя сохранить. Распаковать его в папку и сохранить скин там?</translation>
    </message>
</context>
</TS>
