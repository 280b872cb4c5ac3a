<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PackCommandLine</name>
    <message>
        <source>Without a window: check the skin and write &lt;file&gt; (.zip), one folder named after the skin with exactly the files it reads under the names the phone looks for; the check&apos;s errors stop it (exit status 1) unless --force, its warnings are listed; files packed under another name and those left out are listed as notes.</source>
        <translation>Без окна: проверить скин и записать &lt;file&gt; (.zip) — одну папку с именем скина, в которой ровно те файлы, что скин читает, под именами, которые ищет телефон; ошибки проверки останавливают упаковку (код выхода 1), если не задан --force, предупреждения перечисляются; файлы, упакованные под другим именем, и оставленные снаружи перечисляются как заметки.</translation>
    </message>
    <message>
        <source>With --pack: pack a skin with errors too.</source>
        <translation>С --pack: упаковать и скин с ошибками.</translation>
    </message>
    <message>
        <source>--pack writes a .zip file, named so; not &apos;%1&apos;</source>
        <translation>--pack записывает файл .zip с таким расширением, а не «%1»</translation>
    </message>
    <message>
        <source>--pack packs one skin (.lss)</source>
        <translation>--pack упаковывает один скин (.lss)</translation>
    </message>
    <message>
        <source>--pack goes with --force only</source>
        <translation>--pack сочетается только с --force</translation>
    </message>
    <message>
        <source>--force goes with --pack.</source>
        <translation>--force задаётся вместе с --pack.</translation>
    </message>
    <message>
        <source>The phone&apos;s menu also holds &quot;Export skin archive...&quot;: it asks where, then checks and packs the skin as --pack does, asking first when the check finds errors.</source>
        <translation>В меню телефона есть и «Экспорт архива скина...»: он спрашивает, куда записать, затем проверяет и упаковывает скин, как --pack, а если проверка нашла ошибки, сначала спрашивает.</translation>
    </message>
</context>
<context>
    <name>lsp::PackMode</name>
    <message numerus="yes">
        <source>Not packed: %n errors (--force packs anyway)</source>
        <translation>
            <numerusform>Не упаковано: %n ошибка (--force упакует всё равно)</numerusform>
            <numerusform>Не упаковано: %n ошибки (--force упакует всё равно)</numerusform>
            <numerusform>Не упаковано: %n ошибок (--force упакует всё равно)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Packed %n files into %1</source>
        <translation>
            <numerusform>%n файл упакован в %1</numerusform>
            <numerusform>%n файла упаковано в %1</numerusform>
            <numerusform>%n файлов упаковано в %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lsp::SkinPack</name>
    <message>
        <source>Packed as %1, the name the phone looks for</source>
        <translation>Упакован как %1 — под именем, которое ищет телефон</translation>
    </message>
    <message>
        <source>Left out of the archive: the skin does not read it</source>
        <translation>Не входит в архив: скин его не читает</translation>
    </message>
    <message>
        <source>it is gone</source>
        <translation>его больше нет</translation>
    </message>
    <message>
        <source>the skin&apos;s files hold more than %1 MB together, more than any skin needs</source>
        <translation>файлы скина вместе занимают больше %1 МБ — больше, чем нужно любому скину</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Не удаётся прочитать %1: %2</translation>
    </message>
</context>
<context>
    <name>lsp::ZipWriter</name>
    <message>
        <source>Two files of the archive are named %1</source>
        <translation>Два файла архива названы %1</translation>
    </message>
    <message>
        <source>The archive would be larger than a zip file without extensions holds (4 GB, 65,535 files)</source>
        <translation>Архив вышел бы больше, чем вмещает zip-файл без расширений (4 ГБ, 65 535 файлов)</translation>
    </message>
</context>
<context>
    <name>lsp::Tfrm_main</name>
    <message>
        <source>Export skin archive...</source>
        <translation>Экспорт архива скина...</translation>
    </message>
    <message>
        <source>Export skin archive</source>
        <translation>Экспорт архива скина</translation>
    </message>
    <message>
        <source>Zip archives (*.zip)</source>
        <translation>Архивы zip (*.zip)</translation>
    </message>
    <message numerus="yes">
        <source>The check found %n errors in the skin: the phone will not show it as here. Pack it all the same?</source>
        <translation>
            <numerusform>Проверка нашла в скине %n ошибку: телефон покажет его не так, как здесь. Всё равно упаковать?</numerusform>
            <numerusform>Проверка нашла в скине %n ошибки: телефон покажет его не так, как здесь. Всё равно упаковать?</numerusform>
            <numerusform>Проверка нашла в скине %n ошибок: телефон покажет его не так, как здесь. Всё равно упаковать?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Packed %n files into %1</source>
        <translation>
            <numerusform>%n файл упакован в %1</numerusform>
            <numerusform>%n файла упаковано в %1</numerusform>
            <numerusform>%n файлов упаковано в %1</numerusform>
        </translation>
    </message>
</context>
</TS>
