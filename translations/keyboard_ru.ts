<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Keyboard</name>
    <message>
        <source>The phone&apos;s keys from the keyboard, in the main window:
  Up, Down           the up and down keys
  Left, Right        the left and right keys
  Enter              the centre key
  F1, F2             the left and right soft keys
  F3                 the menu key
  Esc                the red key</source>
        <translation>Клавиши телефона с клавиатуры, в главном окне:
  Вверх, Вниз        клавиши вверх и вниз
  Влево, Вправо      клавиши влево и вправо
  Enter              центральная клавиша
  F1, F2             левая и правая софт-клавиши
  F3                 клавиша меню
  Esc                красная клавиша</translation>
    </message>
</context>
</TS>
