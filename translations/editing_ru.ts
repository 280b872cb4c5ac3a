<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PositionLines</name>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="33"/>
        <location filename="../src/editing/positionlines.cpp" line="37"/>
        <location filename="../src/editing/positionlines.cpp" line="43"/>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="33"/>
        <source>width</source>
        <translation>ширина</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="33"/>
        <location filename="../src/editing/positionlines.cpp" line="37"/>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="36"/>
        <source>height</source>
        <translation>высота</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="38"/>
        <source>Artist field</source>
        <translation>Поле исполнителя</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="39"/>
        <source>Song field</source>
        <translation>Поле песни</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="40"/>
        <source>Time/Volume field</source>
        <translation>Поле времени/громкости</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="41"/>
        <source>Counter field</source>
        <translation>Поле счётчика</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="42"/>
        <source>distance</source>
        <translation>расстояние</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="44"/>
        <source>left</source>
        <translation>слева</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="44"/>
        <source>right</source>
        <translation>справа</translation>
    </message>
</context>
<context>
    <name>lsp</name>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="36"/>
        <source>Notify bar height</source>
        <translation>Высота панели уведомлений</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="37"/>
        <source>Play-state icon</source>
        <translation>Значок состояния воспроизведения</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="42"/>
        <source>Playlist below the notify bar</source>
        <translation>Список воспроизведения под панелью уведомлений</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="43"/>
        <source>Playlist texts</source>
        <translation>Тексты списка воспроизведения</translation>
    </message>
    <message>
        <location filename="../src/editing/positionlines.cpp" line="44"/>
        <source>Selection bar margins</source>
        <translation>Поля полосы выделения</translation>
    </message>
</context>
</TS>
