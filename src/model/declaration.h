#pragma once
// mTDeclaration: the whole declaration as the user edits it, and its document
// file.
//
// Ownership: the declaration owns its personal data, its deduction objects,
// every income list and every record in them. A list exists exactly while its
// bit of Sections is set (1: the 13 %, 35 % and 30 % lists, 2: currency
// incomes, 4: business income); the list accessors return nullptr otherwise.
//
// Errors: storage exceptions (mEPrivBase family) carrying the ContextCode of
// the record or step involved; EConvertError for a number field that is not a
// number. See SaveToFile and LoadFromFile for the file steps.

#include <cstdint>
#include <memory>
#include <string>

#include "base/date_time.h"
#include "base/money.h"
#include "model/business_income.h"
#include "model/construction_deduct.h"
#include "model/currency_income.h"
#include "model/person_information.h"
#include "model/record_list.h"
#include "model/social_deduct.h"
#include "model/standart_deduct.h"
#include "model/thirteen_percent.h"
#include "model/thirty_five_percent.h"
#include "model/thirty_percent.h"

class mTFileLoader;
class mTStorageReader;
namespace format {
class FieldTap;
class Source;
}  // namespace format

class mTDeclaration {
 public:
  static constexpr uint8_t kSectionRussian = 1, kSectionCurrency = 2, kSectionBusiness = 4;

  // today: the day number of "today" (date only) for FilingDate. A new
  // declaration has no income section and no person's dates.
  explicit mTDeclaration(double today = dates::Today());
  mTDeclaration(mTDeclaration&&) noexcept;
  mTDeclaration& operator=(mTDeclaration&&) noexcept;
  ~mTDeclaration();

  std::string InspectionNumber;
  double FilingDate = 0;
  uint8_t FilingWay = 0;  // 0 in person, 1 by proxy, 2 by post, 3 electronically
  bool AutoCountDocuments = false;
  Money ActualPrepayment;
  Money SupposeIncome;
  Money SupVich;

  mTPersonInformation PersonInformation;
  mTStandartDeduct StandartDeduct;
  mTSocialDeduct SocialDeduct;
  mTConstructionDeduct ConstructionDeduct;

  uint8_t Sections() const { return sections_; }
  // For each of the bits 1, 2, 4: a bit that comes on creates its empty
  // list(s), a bit that goes off frees its records and lists. Other bits are
  // not kept.
  void SetSections(uint8_t flags);

  mTRecordList<mTThirteenPercent>* ThirteenPercentList() { return thirteen_.get(); }
  mTRecordList<mTThirtyFivePercent>* ThirtyFivePercentList() { return thirtyFive_.get(); }
  mTRecordList<mTThirtyPercent>* ThirtyPercentList() { return thirty_.get(); }
  mTRecordList<mTCurrencyIncome>* CurrencyIncomeList() { return currency_.get(); }
  mTRecordList<mTBusinessIncome>* BusinessIncomeList() { return business_.get(); }
  const mTRecordList<mTThirteenPercent>* ThirteenPercentList() const { return thirteen_.get(); }
  const mTRecordList<mTThirtyFivePercent>* ThirtyFivePercentList() const {
    return thirtyFive_.get();
  }
  const mTRecordList<mTThirtyPercent>* ThirtyPercentList() const { return thirty_.get(); }
  const mTRecordList<mTCurrencyIncome>* CurrencyIncomeList() const { return currency_.get(); }
  const mTRecordList<mTBusinessIncome>* BusinessIncomeList() const { return business_.get(); }

  uint32_t DocumentsTotal() const { return documentsTotal_; }
  uint32_t DocumentsB() const { return documentsB_; }
  uint32_t DocumentsV() const { return documentsV_; }
  uint32_t DocumentsG() const { return documentsG_; }
  uint32_t DocumentsD() const { return documentsD_; }
  uint32_t DocumentsE() const { return documentsE_; }
  uint32_t DocumentsZ() const { return documentsZ_; }
  uint32_t DocumentsK() const { return documentsK_; }
  // With AutoCountDocuments the total moves by the change of the number.
  void SetDocumentsB(uint32_t n) { SetCounted(documentsB_, n); }
  void SetDocumentsV(uint32_t n) { SetCounted(documentsV_, n); }
  void SetDocumentsG(uint32_t n) { SetCounted(documentsG_, n); }
  void SetDocumentsD(uint32_t n) { SetCounted(documentsD_, n); }
  void SetDocumentsE(uint32_t n) { SetCounted(documentsE_, n); }
  void SetDocumentsZ(uint32_t n) { SetCounted(documentsZ_, n); }
  void SetDocumentsK(uint32_t n) { SetCounted(documentsK_, n); }
  // Only when counting by hand; ignored while AutoCountDocuments is set.
  void SetDocumentsTotal(uint32_t n) {
    if (!AutoCountDocuments) documentsTotal_ = n;
  }

  // The exact number of bytes WriteDocument writes.
  uint64_t EstimateSize() const;
  // Writes the document into the loader's block, which must be writable and
  // large enough (EstimateSize). Returns the number of bytes written. The
  // loader stays the caller's.
  uint32_t WriteDocument(mTFileLoader& loader) const;

  // Saves under fileName through mTSaveFile: an existing file is replaced only
  // when the new one is complete and keeps its mode (and owner where
  // possible); a failed save leaves it as it was. The new file is exactly
  // EstimateSize() bytes. A file that cannot be created or replaced (held by
  // another loader, not writable, missing directory) is mEBadStorage with
  // ContextCode 389, as is a full disk (code 233, a message saying so).
  void SaveToFile(const std::string& fileName) const;

  // Replaces this declaration by the document in fileName. On any error the
  // declaration is left as it was. mEBadStorage with ContextCode 390 when the
  // file cannot be opened (also when it does not exist), 391 when it is not a
  // document; mEBadStorage 392 when its header holds no version number. A
  // zero-length file is mEMemoryAllocate 25. Errors inside the document keep
  // their storage codes and the record's ContextCode; a malformed number is
  // EConvertError. A document of another kind supplies the personal data only.
  void LoadFromFile(const std::string& fileName);
  // The same for a document in memory (read through the storage reader's
  // own door: a bad magic is code 71). The block is only read during the call.
  // A tap is told of every field before it is read (dcltool names the fields
  // of a dump so).
  void LoadFromBlock(const uint8_t* block, uint32_t size, format::FieldTap* tap = nullptr);
  // The last load read a document of another kind: only its personal data is
  // here, and saving over its file would lose everything else it holds.
  bool FromOtherProgram() const { return fromOtherProgram_; }

 private:
  void SetCounted(uint32_t& field, uint32_t n) {
    if (AutoCountDocuments) documentsTotal_ += n - field;
    field = n;
  }
  // The declaration's own fields and its records, bound to the stored lists
  // for writing, sizing and reading alike (Self is const when writing).
  template <class Io, class Self>
  static void Visit(Io& io, Self& d);
  // Reads everything after the header into this (freshly constructed) object.
  void LoadBody(mTStorageReader& s, format::FieldTap* tap = nullptr);

  double today_;
  bool fromOtherProgram_ = false;
  uint8_t sections_ = 0;
  uint32_t documentsTotal_ = 0, documentsB_ = 0, documentsV_ = 0, documentsG_ = 0, documentsD_ = 0,
           documentsE_ = 0, documentsZ_ = 0, documentsK_ = 0;
  std::unique_ptr<mTRecordList<mTThirteenPercent>> thirteen_;
  std::unique_ptr<mTRecordList<mTThirtyFivePercent>> thirtyFive_;
  std::unique_ptr<mTRecordList<mTThirtyPercent>> thirty_;
  std::unique_ptr<mTRecordList<mTCurrencyIncome>> currency_;
  std::unique_ptr<mTRecordList<mTBusinessIncome>> business_;
};
