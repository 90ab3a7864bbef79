#include "model/person_information.h"

#include "model/context_code.h"
#include "model/size_counter.h"
#include "storage/document_storage.h"

namespace {
constexpr const char* kDocumentName = "Fisnar";
}

mTPersonInformation::mTPersonInformation(double today) : RegDate(today), BirthDate(today) {}

template <class W>
void mTPersonInformation::Put(W& w) const {
  w.BeginStream("@PersonName");
  w.WriteString(SurName, "Фамилия");
  w.WriteString(Name, "Имя");
  w.WriteString(Patronymic, "Отчество");
  w.WriteString(INN, "ИНН");
  w.WriteString(StrSv, "Номер страхового свидетельства");
  w.WriteString(Sex, "Пол");
  w.BeginStream("@PersonDocument");
  w.WriteWord(DocType);
  w.WriteString(DocTypeName, "Вид документа");
  w.WriteString(Serial, "Серия и номер");
  w.WriteDateTime(RegDate);
  w.WriteDateTime(BirthDate);
  if (IsForeigner) {
    w.BeginStream("@Foreigner");
    w.WriteString(InnerDays, "Количество дней пребывания");
    w.WriteString(Citizenship, "Гражданство");
    w.WriteString(ForeignAddress, "Адрес за пределами РФ");
  }
  w.BeginStream("@PersonAddress");
  w.WriteString(PostIndex, "Почтовый индекс");
  w.WriteWord(RegionCode);
  w.WriteString(RegionName, "Регион");
  w.WriteString(District, "Район");
  w.WriteString(City, "Город");
  w.WriteString(Area, "Населенный пункт");
  w.WriteString(Street, "Улица");
  w.WriteString(House, "Дом");
  w.WriteString(Building, "Корпус");
  w.WriteString(Flat, "Квартира");
  w.BeginStream("@HomePhone");
  w.WriteString(HomeCode, "Код домашнего телефона");
  w.WriteString(HomePhone, "Домашний телефон");
  w.BeginStream("@WorkPhone");
  w.WriteString(WorkCode, "Код служебного телефона");
  w.WriteString(WorkPhone, "Служебный телефон");
}

void mTPersonInformation::SaveTo(mTDocumentStorage& storage) const {
  WithContext(context_code::kPersonWrite, [&] { Put(storage); });
}

uint64_t mTPersonInformation::EstimateSize() const {
  mTSizeCounter c;
  Put(c);
  return c.Size();
}

void mTPersonInformation::LoadFrom(mTStorageReader& s) {
  WithContext(context_code::kPersonRead, [&] {
    const bool ours = s.DocumentName() == kDocumentName;
    s.OpenStream("@PersonName");
    SurName = s.ReadString();
    Name = s.ReadString();
    Patronymic = s.ReadString();
    INN = s.ReadString();
    if (ours) {
      StrSv = s.ReadString();
      Sex = s.ReadString();
    } else {
      Sex.assign(1, '0');  // not "=" with a literal: GCC 12 warns falsely
    }
    s.OpenStream("@PersonDocument");
    DocType = static_cast<uint16_t>(s.ReadInteger());
    DocTypeName = s.ReadString();
    Serial = s.ReadString();
    RegDate = s.ReadDateTime();
    BirthDate = s.ReadDateTime();
    // A resident's document simply has no such stream.
    if (s.TryOpenStream("@Foreigner")) {
      InnerDays = s.ReadString();
      Citizenship = s.ReadString();
      IsForeigner = true;
      if (ours) ForeignAddress = s.ReadString();
    }
    s.OpenStream("@PersonAddress");
    PostIndex = s.ReadString();
    RegionCode = static_cast<uint16_t>(s.ReadInteger());
    for (std::string* f : {&RegionName, &District, &City, &Area, &Street, &House, &Building, &Flat})
      *f = s.ReadString();
    s.OpenStream("@HomePhone");
    HomeCode = s.ReadString();
    HomePhone = s.ReadString();
    s.OpenStream("@WorkPhone");
    WorkCode = s.ReadString();
    WorkPhone = s.ReadString();
  });
}
