<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/app/commandline.cpp" line="15"/>
        <source>Without a window: load the skin, click the keys and write the screen area to &lt;file&gt; (PNG).</source>
        <translation>Без окна: загрузить скин, нажать клавиши и записать область экрана в &lt;file&gt; (PNG).</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="18"/>
        <source>With --render: comma-separated keys to click after loading: left, right, menu, up, down, red.</source>
        <translation>С --render: клавиши через запятую, нажимаемые после загрузки: left, right, menu, up, down, red.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="21"/>
        <source>With --render: write the main window&apos;s whole client area instead of the screen area.</source>
        <translation>С --render: записать всю клиентскую область главного окна вместо области экрана.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="23"/>
        <source>Without a window: save the five screens, each reached from the start as a user would, into &lt;folder&gt; under the screenshot names, and print their paths.</source>
        <translation>Без окна: сохранить пять экранов, каждый достигнутый от начала, как это сделал бы пользователь, в &lt;folder&gt; под именами снимков и вывести их пути.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="250"/>
        <source>Forms:</source>
        <translation>Формы вызова:</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="43"/>
        <source>Previews skins of the Larkspinner phone media player as the phone shows them.</source>
        <translation>Показывает скины телефонного медиаплеера Larkspinner так, как их показывает телефон.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="50"/>
        <source>The skin configuration file (.lss) to show, or an archive (.zip, .tar, .tar.gz, .tar.bz2) that holds it, shown read-only; ARCHIVE#INNER/PATH.lss names one skin of several. Every mode takes a skin in an archive.</source>
        <translation>Файл настроек скина (.lss) для показа или архив (.zip, .tar, .tar.gz, .tar.bz2), в котором он лежит, — показывается только для чтения; ARCHIVE#INNER/PATH.lss указывает один скин из нескольких. Скин в архиве принимают все режимы.</translation>
    </message>
</context>
</TS>
