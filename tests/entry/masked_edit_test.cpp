// Typing and pasting into the two edit controls, as tables of
// (layout, keys typed, resulting text).
#include "entry/masked_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "entry/masked_doc_edit.h"
#include "entry/roman_numeral.h"
#include "type_keys.h"

// Drives TMaskedEdit in its sum, digit, letter and free-text modes, and TMaskedDocEdit with its
// document-number masks, through typed keys and clipboard pastes, and compares the text that
// results. Most checks are data-driven: each _data slot fills a table, and QtTest feeds its rows
// one at a time, through QFETCH, to the slot of the same name without the suffix. TypeKeys turns a
// string into key events, so marks such as Ⓥ in the key strings stand for shortcuts. The remaining
// slots check the changed and edited signals, the roman numeral helpers, refusal notices and
// stored values shown beyond the limits. The two metatype declarations let the mask enums serve as
// table columns.
Q_DECLARE_METATYPE(TMaskedEdit::TEditTypeControlEnum)
Q_DECLARE_METATYPE(TMaskedDocEdit::TDocumentMaskEnum)

class TMaskedEditTest : public QObject {
  Q_OBJECT
 private slots:
  // QtTest calls each _data slot first, then runs its partner slot once for every row the table
  // holds.
  void typing_data();
  void typing();
  void pasting_data();
  void pasting();
  void docTyping_data();
  void docTyping();
  void docPasting_data();
  void docPasting();
  void changeEventOnlyForAcceptedText();
  void romanNumerals();
  void refusalsSayWhy_data();
  void refusalsSayWhy();
  void storedTextShownWhole_data();
  void storedTextShownWhole();
};

void TMaskedEditTest::typing_data() {
  QTest::addColumn<TMaskedEdit::TEditTypeControlEnum>("type");
  QTest::addColumn<int>("whole");
  QTest::addColumn<int>("fraction");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("result");
  using E = TMaskedEdit;
  // With 8 whole digits allowed, the ninth key 9 is refused, so 12345678 remains.
  QTest::newRow("sum: ninth whole digit dropped")
      << E::edtCurrency << 8 << 2 << u"123456789"_qs << u"12345678"_qs;
  // Here the ninth 9 is refused, the comma is accepted, and the third decimal 3 is refused, which
  // gives 12345678,12.
  QTest::newRow("sum: separator and two decimals after 8 digits")
      << E::edtCurrency << 8 << 2 << u"123456789,123"_qs << u"12345678,12"_qs;
  QTest::newRow("sum: full stop becomes comma")
      << E::edtCurrency << 8 << 2 << u"12.5"_qs << u"12,5"_qs;
  // Once a comma is in, both the second comma and the full stop count as a second separator and
  // are dropped.
  QTest::newRow("sum: second separator dropped")
      << E::edtCurrency << 8 << 2 << u"1,,.2"_qs << u"1,2"_qs;
  QTest::newRow("sum: signs, letters, blanks dropped")
      << E::edtCurrency << 8 << 2 << u"-1a 2+e"_qs << u"12"_qs;
  // A comma with no digit before it does not remain, so only 5 is left.
  QTest::newRow("sum: a lone separator does not stay")
      << E::edtCurrency << 8 << 2 << u",5"_qs << u"5"_qs;
  // After the arrows, backspace would remove the comma and join 1234567812, which is ten whole
  // digits against a limit of 8, so the old text stays.
  QTest::newRow("sum: backspace over the separator is undone")
      << E::edtCurrency << 8 << 2 << u"12345678,12←←\b"_qs << u"12345678,12"_qs;
  // Zero for both limits lifts the caps: ten whole digits and five decimals are all kept.
  QTest::newRow("sum: no limits") << E::edtCurrency << 0 << 0 << u"1234567890,12345"_qs
                                  << u"1234567890,12345"_qs;
  QTest::newRow("digits: fifth digit dropped")
      << E::edtDigital << 4 << 0 << u"12345"_qs << u"1234"_qs;
  // A full field selected (as Tab selects it) is typed anew; a key refused
  // over the selection leaves text and selection as they were.
  QTest::newRow("digits: typing over a full field selected replaces it")
      << E::edtDigital << 12 << 0 << u"123456789047Ⓐ5"_qs << u"5"_qs;
  // The key a is refused while all four digits stay selected, so the 5 that follows still replaces
  // them.
  QTest::newRow("digits: a refused key keeps the selection for the next")
      << E::edtDigital << 4 << 0 << u"1234Ⓐa5"_qs << u"5"_qs;
  QTest::newRow("sum: typing over a full sum selected replaces it")
      << E::edtCurrency << 8 << 2 << u"12345678,12Ⓐ7"_qs << u"7"_qs;
  QTest::newRow("digits: others dropped, backspace works")
      << E::edtDigital << 4 << 0 << u"1a-2\b3"_qs << u"13"_qs;
  // In letter mode, Cyrillic letters pass and each digit key is dropped.
  QTest::newRow("letters: digits dropped") << E::edtChar << 5 << 0 << u"аб1в2"_qs << u"абв"_qs;
  QTest::newRow("letters: limit") << E::edtChar << 5 << 0 << u"abcdefg"_qs << u"abcde"_qs;
  QTest::newRow("any: limit") << E::edtNone << 3 << 0 << u"a1?x"_qs << u"a1?"_qs;
  // \r is Enter; the zero limit leaves the length free, and Enter still adds nothing.
  QTest::newRow("any: Enter never inserted") << E::edtNone << 0 << 0 << u"a\rb"_qs << u"ab"_qs;
  // Even with room for 33 characters, both @ keys are dropped.
  QTest::newRow("any: @ never typed") << E::edtNone << 33 << 0 << u"@Person@"_qs << u"Person"_qs;
}

void TMaskedEditTest::typing() {
  QFETCH(TMaskedEdit::TEditTypeControlEnum, type);
  QFETCH(int, whole);
  QFETCH(int, fraction);
  QFETCH(QString, keys);
  QFETCH(QString, result);
  // The table stores the limits as int, and they are cast to uint16_t for the constructor.
  TMaskedEdit edit(type, uint16_t(whole), uint16_t(fraction));
  TypeKeys(&edit, keys);
  QCOMPARE(edit.text(), result);
}

void TMaskedEditTest::pasting_data() {
  QTest::addColumn<TMaskedEdit::TEditTypeControlEnum>("type");
  QTest::addColumn<int>("whole");
  QTest::addColumn<QString>("before");
  QTest::addColumn<bool>("selectAll");
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("result");
  using E = TMaskedEdit;
  // A paste is judged as a whole once it lands: 12 followed by abc is refused, so the text held
  // before comes back.
  QTest::newRow("sum: letters restore")
      << E::edtCurrency << 8 << u"12"_qs << false << u"abc"_qs << u"12"_qs;
  // A paste of blanks only over a selection leaves an empty field instead of restoring 12.
  QTest::newRow("sum: blanks only empty the field")
      << E::edtCurrency << 8 << u"12"_qs << true << u"   "_qs << QString();
  QTest::newRow("sum: a number is kept")
      << E::edtCurrency << 8 << QString() << false << u"1500,25"_qs << u"1500,25"_qs;
  // A leading minus makes the whole paste refused, so 7 is kept.
  QTest::newRow("sum: a sign is not a sum")
      << E::edtCurrency << 8 << u"7"_qs << true << u"-5"_qs << u"7"_qs;
  QTest::newRow("sum: too many whole digits")
      << E::edtCurrency << 8 << u"7"_qs << true << u"123456789"_qs << u"7"_qs;
  // Digit mode cuts an overlong paste to its 4 digits rather than refusing it.
  QTest::newRow("digits: a longer paste is cut to the field")
      << E::edtDigital << 4 << u"12"_qs << true << u"12345"_qs << u"1234"_qs;
  QTest::newRow("digits: blank inside restores")
      << E::edtDigital << 4 << u"12"_qs << true << u"1 2"_qs << u"12"_qs;
  QTest::newRow("letters: a digit restores")
      << E::edtChar << 0 << u"аб"_qs << false << u"в1"_qs << u"аб"_qs;
  // A word starting with @ is refused even though 33 characters would fit.
  QTest::newRow("any: a stream name restores")
      << E::edtNone << 33 << u"Иванов"_qs << true << u"@PersonAddress"_qs << u"Иванов"_qs;
  QTest::newRow("any: @ inside restores")
      << E::edtNone << 0 << u"Иванов"_qs << false << u"a@b"_qs << u"Иванов"_qs;
  QTest::newRow("letters: @ restores")
      << E::edtChar << 0 << u"аб"_qs << false << u"@"_qs << u"аб"_qs;
}

void TMaskedEditTest::pasting() {
  QFETCH(TMaskedEdit::TEditTypeControlEnum, type);
  QFETCH(int, whole);
  QFETCH(QString, before);
  QFETCH(bool, selectAll);
  QFETCH(QString, pasted);
  QFETCH(QString, result);
  // Every pasting row uses 2 decimals, since the table has no fraction column.
  TMaskedEdit edit(type, uint16_t(whole), 2);
  edit.setText(before);
  // selectAll makes the paste replace all of the text; without it the paste goes in at the cursor.
  if (selectAll) edit.selectAll();
  QGuiApplication::clipboard()->setText(pasted);
  TypeKeys(&edit, u"Ⓥ"_qs);  // the shortcut pastes; the pasted text is judged
  QCOMPARE(edit.text(), result);
  // LastGoodText follows accepted text, so after a refused paste it matches the restored text.
  QCOMPARE(edit.LastGoodText(), result);
}

void TMaskedEditTest::docTyping_data() {
  QTest::addColumn<TMaskedDocEdit::TDocumentMaskEnum>("type");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("result");
  using D = TMaskedDocEdit;
  // Roman mask: a numeral, a dash, two Cyrillic letters forced to upper case, a blank the control
  // inserts, then six digits.
  QTest::newRow("roman: series typed in lower case")
      << D::edtR_BB << u"xiv-аб123456"_qs << u"XIV-АБ 123456"_qs;
  QTest::newRow("roman: seventh digit dropped")
      << D::edtR_BB << u"xiv-аб1234567"_qs << u"XIV-АБ 123456"_qs;
  // The key 1 is taken as I; a fourth one would make IIII, which is not canonical, so it is
  // refused.
  QTest::newRow("roman: 1 typed four times stops at III") << D::edtR_BB << u"1111"_qs << u"III"_qs;
  // The Cyrillic Х, л and У are taken as X, L and V.
  QTest::newRow("roman: Russian look-alikes") << D::edtR_BB << u"ХлУ"_qs << u"XLV"_qs;
  QTest::newRow("roman: not canonical dropped") << D::edtR_BB << u"VX"_qs << u"V"_qs;
  // Each key that would make a non-canonical numeral is refused, leaving the valid prefix.
  QTest::newRow("roman: IC refused") << D::edtR_BB << u"IC"_qs << u"I"_qs;
  QTest::newRow("roman: XCIX accepted") << D::edtR_BB << u"xcix"_qs << u"XCIX"_qs;
  // The third letter в is refused; the blank appears once the two letters are in.
  QTest::newRow("roman: two letters after the dash, then the blank")
      << D::edtR_BB << u"XL-абв"_qs << u"XL-АБ "_qs;
  // After the dash, a second dash and the Latin i and a are dropped.
  QTest::newRow("roman: no second dash, no Latin after it")
      << D::edtR_BB << u"X--ia"_qs << u"X-"_qs;
  QTest::newRow("roman: digits need letters first") << D::edtR_BB << u"X-1"_qs << u"X-"_qs;
  QTest::newRow("roman: other Russian letters stay out") << D::edtR_BB << u"жX"_qs << u"X"_qs;
  // edt99 keeps two digits, inserts the blank, then keeps seven, so the last three of twelve
  // digits are refused.
  QTest::newRow("99: blank typed by the control")
      << D::edt99 << u"123456789012"_qs << u"12 3456789"_qs;
  // The control already put a blank after 12, so the typed blank is dropped and 3 follows it.
  QTest::newRow("99: typed blank after the auto blank dropped")
      << D::edt99 << u"12 3"_qs << u"12 3"_qs;
  // edt99_ groups ten digits as 2, 2 and 6, and the eleventh is dropped.
  QTest::newRow("99_: ten digits in three groups")
      << D::edt99_ << u"12345678901"_qs << u"12 34 567890"_qs;
  QTest::newRow("99_: letters dropped") << D::edt99_ << u"1a2"_qs << u"12"_qs;
  QTest::newRow("99_: typing over a full number selected replaces it")
      << D::edt99_ << u"1234567890Ⓐ45"_qs << u"45"_qs;
  // BB takes six digits after the letters and BB0 takes seven, so each drops its last digit.
  QTest::newRow("BB: six digits") << D::edtBB << u"аб1234567"_qs << u"АБ 123456"_qs;
  QTest::newRow("BB0: seven digits") << D::edtBB0 << u"аб12345678"_qs << u"АБ 1234567"_qs;
  // The Latin a and z are dropped, and so is the digit 1 before any letter; Я is accepted.
  QTest::newRow("BB: Latin letters and leading digits dropped")
      << D::edtBB << u"a1Яz"_qs << u"Я"_qs;
  QTest::newRow("None1: twenty characters")
      << D::edtNone1 << u"abcdefghijklmnopqrstu"_qs << u"abcdefghijklmnopqrst"_qs;
  QTest::newRow("None2: fourteen characters")
      << D::edtNone2 << u"abcdefghijklmno"_qs << u"abcdefghijklmn"_qs;
  QTest::newRow("None1: Enter never inserted") << D::edtNone1 << u"a\rb"_qs << u"ab"_qs;
  QTest::newRow("None1: @ never typed") << D::edtNone1 << u"N@1"_qs << u"N1"_qs;
  QTest::newRow("None2: @ never typed") << D::edtNone2 << u"@@"_qs << QString();
}

void TMaskedEditTest::docTyping() {
  QFETCH(TMaskedDocEdit::TDocumentMaskEnum, type);
  QFETCH(QString, keys);
  QFETCH(QString, result);
  TMaskedDocEdit edit;
  // The mask is chosen after construction and before any key, so every key is judged by it.
  edit.SetEditType(type);
  TypeKeys(&edit, keys);
  QCOMPARE(edit.text(), result);
}

void TMaskedEditTest::docPasting_data() {
  QTest::addColumn<TMaskedDocEdit::TDocumentMaskEnum>("type");
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("result");
  using D = TMaskedDocEdit;
  // A paste is normalised as typing would be, and its own blank is accepted in place of the
  // inserted one.
  QTest::newRow("roman: normalised") << D::edtR_BB << u"xiv-аб 123456"_qs << u"XIV-АБ 123456"_qs;
  // Look-alike mapping and 1-to-I apply only before the dash; с and х after it are only
  // upper-cased.
  QTest::newRow("roman: look-alikes only in the roman part")
      << D::edtR_BB << u"1У-сх 12"_qs << u"IV-СХ 12"_qs;
  // Every doc paste starts from an empty field, so a refused paste leaves it empty.
  QTest::newRow("roman: IIII refused") << D::edtR_BB << u"IIII"_qs << QString();
  QTest::newRow("roman: seven digits refused") << D::edtR_BB << u"X-АБ 1234567"_qs << QString();
  // A well-formed but shorter number, 12 3456, is accepted as it is.
  QTest::newRow("99_: two digits, blank, four digits kept")
      << D::edt99_ << u"12 3456"_qs << u"12 3456"_qs;
  QTest::newRow("99_: three in the first group refused") << D::edt99_ << u"123 45"_qs << QString();
  // After the blank, edt99 takes at most seven digits, so eight make the paste refused.
  QTest::newRow("99: eight digits refused") << D::edt99 << u"12 12345678"_qs << QString();
  QTest::newRow("BB: lower case made upper") << D::edtBB << u"аб 123"_qs << u"АБ 123"_qs;
  QTest::newRow("BB: Latin refused") << D::edtBB << u"AB 123"_qs << QString();
  QTest::newRow("None2: fifteen cut to fourteen")
      << D::edtNone2 << u"123456789012345"_qs << u"12345678901234"_qs;
  QTest::newRow("None1: a stream name refused") << D::edtNone1 << u"@PersonName"_qs << QString();
}

void TMaskedEditTest::docPasting() {
  QFETCH(TMaskedDocEdit::TDocumentMaskEnum, type);
  QFETCH(QString, pasted);
  QFETCH(QString, result);
  TMaskedDocEdit edit;
  edit.SetEditType(type);
  QGuiApplication::clipboard()->setText(pasted);
  TypeKeys(&edit, u"Ⓥ"_qs);
  QCOMPARE(edit.text(), result);
}

void TMaskedEditTest::changeEventOnlyForAcceptedText() {
  TMaskedEdit edit(TMaskedEdit::edtCurrency, 8, 2);
  // changed and edited are counted separately, because they differ for text the control inserts
  // itself.
  QSignalSpy changed(&edit, &TMaskedEdit::changed);
  QSignalSpy edited(&edit, &TMaskedEdit::edited);  // what the document hears

  TypeKeys(&edit, u"12"_qs);
  // Each accepted key emits one changed and one edited.
  QCOMPARE(changed.count(), 2);
  QCOMPARE(edited.count(), 2);

  // A change that breaks the rules is put back without any event.
  edit.setText(u"12a"_qs);
  QCOMPARE(edit.text(), u"12"_qs);
  QCOMPARE(changed.count(), 2);
  QCOMPARE(edited.count(), 2);

  // Text set by the program counts as an edit too.
  edit.setText(u"7,5"_qs);
  QCOMPARE(changed.count(), 3);
  QCOMPARE(edited.count(), 3);

  // Blanks empty the field: one change event, and the document did change.
  edit.setText(u"  "_qs);
  QCOMPARE(edit.text(), QString());
  QCOMPARE(changed.count(), 4);
  QCOMPARE(edited.count(), 4);

  // The control's own blank in a document number is not a user's edit.
  TMaskedDocEdit doc;
  doc.SetEditType(TMaskedDocEdit::edtBB);
  QSignalSpy docChanged(&doc, &TMaskedDocEdit::changed);
  QSignalSpy docEdited(&doc, &TMaskedDocEdit::edited);
  TypeKeys(&doc, u"аб1"_qs);
  QCOMPARE(doc.text(), u"АБ 1"_qs);
  // Three keys give three edited signals, and changed fires once more, for the blank the control
  // put after АБ.
  QCOMPARE(docEdited.count(), 3);
  QCOMPARE(docChanged.count(), 4);
}

// The table sets Value against IsCanonical: four hundred is canonical as CCCC, while CD is not and
// counts only 100; XXXX and IIII are not canonical, yet their values 40 and 4 are still computed;
// the empty string is canonical with value 0.
void TMaskedEditTest::romanNumerals() {
  const struct {
    const char16_t* text;
    int value;
    bool canonical;
  } cases[] = {
      {u"", 0, true},       {u"IIII", 4, false}, {u"IV", 4, true},      {u"IC", 99, false},
      {u"VX", 5, false},    {u"XIV", 14, true},  {u"XCIX", 99, true},   {u"CCXL", 240, true},
      {u"CCCC", 400, true}, {u"CD", 100, false}, {u"LXXXIX", 89, true}, {u"XXXX", 40, false},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    QCOMPARE(roman::Value(text), c.value);
    QCOMPARE(roman::IsCanonical(text), c.canonical);
  }
  // The canonical writer follows the same form: 449 gives CCCCXLIX rather than a form with D.
  QCOMPARE(roman::Canonical(449), u"CCCCXLIX"_qs);
  QCOMPARE(roman::Canonical(58), u"LVIII"_qs);
}

// Nothing is refused without a word: every refused key or paste leaves a
// notice (a tooltip at the control, refused()), and a paste longer than the
// field is cut to it rather than thrown away.
void TMaskedEditTest::refusalsSayWhy_data() {
  QTest::addColumn<TMaskedEdit::TEditTypeControlEnum>("type");
  QTest::addColumn<int>("whole");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("pasted");  // empty: keys typed instead
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("result");
  QTest::addColumn<QString>("notice");  // empty: nothing to say
  using E = TMaskedEdit;
  // Of the 19-character paste only the first 9 go in, ending at the comma, and the notice names
  // the limit 9.
  QTest::newRow("paste: object name into nine characters")
      << E::edtNone << 9 << QString() << u"Квартира, 2 комнаты"_qs << QString() << u"Квартира,"_qs
      << u"Вставлены первые знаки: поле вмещает не более 9"_qs;
  // With the cursor after four letters in a 6-character field, two of the five pasted digits fit,
  // which gives абвг12.
  QTest::newRow("paste: inserted inside, cut to what is left")
      << E::edtNone << 6 << u"абвг"_qs << u"12345"_qs << QString() << u"абвг12"_qs
      << u"Вставлены первые знаки: поле вмещает не более 6"_qs;
  // A refused paste into a sum keeps 15, and the notice states the rule with its limits 8 and 2.
  QTest::newRow("paste: letters into a sum keep the sum")
      << E::edtCurrency << 8 << u"15"_qs << u"сто"_qs << QString() << u"15"_qs
      << u"Сумма: цифры и запятая, до 8 цифр до запятой, до 2 после"_qs;
  QTest::newRow("paste: a fitting text says nothing")
      << E::edtNone << 9 << QString() << u"Дом"_qs << QString() << u"Дом"_qs << QString();
  QTest::newRow("key: a letter in a sum")
      << E::edtCurrency << 8 << u"12"_qs << QString() << u"к"_qs << u"12"_qs
      << u"Здесь вводится сумма: цифры и запятая"_qs;
  QTest::newRow("key: a third decimal")
      << E::edtCurrency << 8 << u"1,25"_qs << QString() << u"7"_qs << u"1,25"_qs
      << u"Сумма: цифры и запятая, до 8 цифр до запятой, до 2 после"_qs;
  QTest::newRow("key: a letter among digits")
      << E::edtDigital << 4 << u"12"_qs << QString() << u"x"_qs << u"12"_qs
      << u"Здесь вводятся только цифры"_qs;
  QTest::newRow("key: a fifth digit") << E::edtDigital << 4 << u"1234"_qs << QString() << u"5"_qs
                                      << u"1234"_qs << u"Не более 4 цифр"_qs;
  QTest::newRow("key: a digit among letters") << E::edtChar << 0 << u"аб"_qs << QString() << u"1"_qs
                                              << u"аб"_qs << u"Цифры здесь не вводятся"_qs;
  QTest::newRow("key: the stream mark") << E::edtNone << 0 << u"аб"_qs << QString() << u"@"_qs
                                        << u"аб"_qs << u"Знак «@» здесь не вводится"_qs;
  // A key that is accepted leaves no notice and emits no refused signal.
  QTest::newRow("key: a taken key says nothing")
      << E::edtNone << 5 << u"аб"_qs << QString() << u"в"_qs << u"абв"_qs << QString();
}

void TMaskedEditTest::refusalsSayWhy() {
  QFETCH(TMaskedEdit::TEditTypeControlEnum, type);
  QFETCH(int, whole);
  QFETCH(QString, before);
  QFETCH(QString, pasted);
  QFETCH(QString, keys);
  QFETCH(QString, result);
  QFETCH(QString, notice);
  TMaskedEdit edit(type, uint16_t(whole), 2);
  edit.setText(before);
  // Only the абвг row places the cursor after its four letters, so the paste goes in at the end.
  if (before == u"абвг"_qs) edit.setCursorPosition(4);
  QSignalSpy refused(&edit, &TMaskedLineEdit::refused);
  // An empty pasted column means the row types its keys instead.
  if (!pasted.isEmpty()) {
    QGuiApplication::clipboard()->setText(pasted);
    TypeKeys(&edit, u"Ⓥ"_qs);
  } else {
    TypeKeys(&edit, keys);
  }
  QCOMPARE(edit.text(), result);
  QCOMPARE(edit.LastNotice(), notice);
  // Each notice comes with exactly one refused signal, and a row with no notice expects none.
  QCOMPARE(refused.size(), notice.isEmpty() ? 0 : 1);
}

// A stored value the rules would refuse typed is shown whole; typing obeys
// the limit, deleting shortens it, and a change the rules refuse puts the
// stored text back.
void TMaskedEditTest::storedTextShownWhole_data() {
  QTest::addColumn<TMaskedEdit::TEditTypeControlEnum>("type");
  QTest::addColumn<int>("whole");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("result");
  using E = TMaskedEdit;
  // A stored 19-character name is shown whole despite the limit of 9.
  QTest::newRow("long name: shown whole")
      << E::edtNone << 9 << u"Квартира, 2 комнаты"_qs << QString() << u"Квартира, 2 комнаты"_qs;
  QTest::newRow("long name: a typed key is dropped")
      << E::edtNone << 9 << u"Квартира, 2 комнаты"_qs << u"х"_qs << u"Квартира, 2 комнаты"_qs;
  // Two backspaces remove the last two letters; the text is still over 9 characters and is kept.
  QTest::newRow("long name: backspace shortens")
      << E::edtNone << 9 << u"Квартира, 2 комнаты"_qs << u"\b\b"_qs << u"Квартира, 2 комна"_qs;
  QTest::newRow("long name: replaced by typing")
      << E::edtNone << 9 << u"Квартира, 2 комнаты"_qs << u"Ⓐдом"_qs << u"дом"_qs;
  QTest::newRow("four decimals: shown whole")
      << E::edtCurrency << 8 << u"12,3456"_qs << QString() << u"12,3456"_qs;
  // A decimal typed after four stored decimals is refused, leaving the stored text.
  QTest::newRow("four decimals: a digit dropped")
      << E::edtCurrency << 8 << u"12,3456"_qs << u"7"_qs << u"12,3456"_qs;
  QTest::newRow("four decimals: backspace shortens")
      << E::edtCurrency << 8 << u"12,3456"_qs << u"\b"_qs << u"12,345"_qs;
}

void TMaskedEditTest::storedTextShownWhole() {
  QFETCH(TMaskedEdit::TEditTypeControlEnum, type);
  QFETCH(int, whole);
  QFETCH(QString, stored);
  QFETCH(QString, keys);
  QFETCH(QString, result);
  TMaskedEdit edit(type, uint16_t(whole), 2);
  // ShowStored puts text in without the typing limits, and HoldsStoredText then reports it.
  edit.ShowStored(stored);
  QVERIFY(edit.HoldsStoredText());
  TypeKeys(&edit, keys);
  QCOMPARE(edit.text(), result);
  // LastGoodText holds the text shown, so a later refused change would bring back that text.
  QCOMPARE(edit.LastGoodText(), result);
}

// QTEST_MAIN supplies main, which creates the application object the clipboard calls need and runs
// every private slot.
QTEST_MAIN(TMaskedEditTest)
#include "masked_edit_test.moc"
