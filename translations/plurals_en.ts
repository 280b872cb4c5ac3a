<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SkinCheck</name>
    <message numerus="yes">
        <source>The file has %n lines, not 43: lines %1 to 43 are read as empty and a save adds them</source>
        <translation>
            <numerusform>The file has %n line, not 43: lines %1 to 43 are read as empty and a save adds them</numerusform>
            <numerusform>The file has %n lines, not 43: lines %1 to 43 are read as empty and a save adds them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines end in CR LF</source>
        <translation>
            <numerusform>%n line ends in CR LF</numerusform>
            <numerusform>%n lines end in CR LF</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The caption file has %n lines, not 129: the captions of lines %1 come out empty</source>
        <translation>
            <numerusform>The caption file has %n line, not 129: the captions of lines %1 come out empty</numerusform>
            <numerusform>The caption file has %n lines, not 129: the captions of lines %1 come out empty</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pixels of %1 have the key colour %2 of its bottom-left pixel and vanish on the phone (the first at %3, %4; all within %5, %6 to %7, %8)</source>
        <translation>
            <numerusform>%n pixel of %1 has the key colour %2 of its bottom-left pixel and vanishes on the phone (at %3, %4; all within %5, %6 to %7, %8)</numerusform>
            <numerusform>%n pixels of %1 have the key colour %2 of its bottom-left pixel and vanish on the phone (the first at %3, %4; all within %5, %6 to %7, %8)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 is cut at the screen&apos;s edge: %n of its pixels lie outside the %2x%3 screen</source>
        <translation>
            <numerusform>%1 is cut at the screen&apos;s edge: %n of its pixels lies outside the %2x%3 screen</numerusform>
            <numerusform>%1 is cut at the screen&apos;s edge: %n of its pixels lie outside the %2x%3 screen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the text &quot;%1&quot; (none of its %n pixels on %2)</source>
        <translation>
            <numerusform>the text &quot;%1&quot; (its %n pixel not on %2)</numerusform>
            <numerusform>the text &quot;%1&quot; (none of its %n pixels on %2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The soft bar is %n pixels wide: the skin shows in the %1</source>
        <translation>
            <numerusform>The soft bar is %n pixel wide: the skin shows in the %1</numerusform>
            <numerusform>The soft bar is %n pixels wide: the skin shows in the %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The soft bar is %n pixels wide, the screen of the %1 is %2</source>
        <translation>
            <numerusform>The soft bar is %n pixel wide, the screen of the %1 is %2</numerusform>
            <numerusform>The soft bar is %n pixels wide, the screen of the %1 is %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 is %n pixels wide, narrower than the %2 pixels of the %3</source>
        <translation>
            <numerusform>%1 is %n pixel wide, narrower than the %2 pixels of the %3</numerusform>
            <numerusform>%1 is %n pixels wide, narrower than the %2 pixels of the %3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lsp::ProblemsWindow</name>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n error</numerusform>
            <numerusform>%n errors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <translation>
            <numerusform>%n warning</numerusform>
            <numerusform>%n warnings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n note</numerusform>
            <numerusform>%n notes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lsp::PackMode</name>
    <message numerus="yes">
        <source>Not packed: %n errors (--force packs anyway)</source>
        <translation>
            <numerusform>Not packed: %n error (--force packs anyway)</numerusform>
            <numerusform>Not packed: %n errors (--force packs anyway)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Packed %n files into %1</source>
        <translation>
            <numerusform>Packed %n file into %1</numerusform>
            <numerusform>Packed %n files into %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lsp::Tfrm_main</name>
    <message numerus="yes">
        <source>The check found %n errors in the skin: the phone will not show it as here. Pack it all the same?</source>
        <translation>
            <numerusform>The check found %n error in the skin: the phone will not show it as here. Pack it all the same?</numerusform>
            <numerusform>The check found %n errors in the skin: the phone will not show it as here. Pack it all the same?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Packed %n files into %1</source>
        <translation>
            <numerusform>Packed %n file into %1</numerusform>
            <numerusform>Packed %n files into %1</numerusform>
        </translation>
    </message>
</context>
</TS>
