/*
 * Binds the residence address and the home and work phone fields of the declaration's
 * PersonInformation to the frame's edits. The region comes from a picker that can also take a
 * typed code. Every binding is registered in the constructor, then filled once by
 * FillFromDocument; RegionKind reads the picker's current code.
 */
#include "entry/frame_person_address.h"

#include "entry/code_picker.h"
#include "ui_frame_person_address.h"

TfrPersonAddress::TfrPersonAddress(QWidget* owner, TFrameContext& context)
    : TBoundFrame(owner, context, check_section::kPersonAddress),
      ui_(std::make_unique<Ui::TfrPersonAddress>()) {
  ui_->setupUi(this);
  using P = mTPersonInformation;
  const auto person = &mTDeclaration::PersonInformation;
  Bind().Text(ui_->mePostIndex, Field(person, &P::PostIndex));
  // The picker binding is kept in region_ for Typed, the focus handler and RegionKind. The lambda
  // opens PickRegion on the code currently held.
  region_ = &Bind().Picker(ui_->bnRegion, ui_->pnlRegion, Field(person, &P::RegionCode),
                           Field(person, &P::RegionName), [this](const TPicked& now) {
                             return PickRegion(Context().Prompter(), this, now.Code);
                           });
  // A code typed in meRegionCode is looked up with FindRegion and shown with TableCodeText.
  region_->Typed(ui_->meRegionCode, Context().Prompter(), FindRegion, TableCodeText,
                 QStringLiteral("регионов"));
  Bind().Text(ui_->meDistrict, Field(person, &P::District));
  Bind().Text(ui_->meCity, Field(person, &P::City));
  Bind().Text(ui_->meArea, Field(person, &P::Area));
  Bind().Text(ui_->meStreet, Field(person, &P::Street));
  Bind().Text(ui_->meHouse, Field(person, &P::House));
  Bind().Text(ui_->meBuilding, Field(person, &P::Building));
  Bind().Text(ui_->meFlat, Field(person, &P::Flat));
  Bind().Text(ui_->meHomeCode, Field(person, &P::HomeCode));
  Bind().Text(ui_->meHomePhone, Field(person, &P::HomePhone));
  Bind().Text(ui_->meWorkCode, Field(person, &P::WorkCode));
  Bind().Text(ui_->meWorkPhone, Field(person, &P::WorkPhone));

  // The code is typed where the fault leads; the picker opens on it too.
  FocusOn(2, ui_->meRegionCode, [this] {
    ui_->meRegionCode->setFocus();
    region_->Open();
  });
  FocusOn(5, ui_->meArea);
  // This runs after every binding is registered, so each field is filled from the document.
  FillFromDocument();
}

TfrPersonAddress::~TfrPersonAddress() = default;

// region_ is always set in the constructor, so it can be dereferenced here without a check.
int TfrPersonAddress::RegionKind() const { return region_->Code(); }
