#include "app/form_main.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include "app/about_box.h"
#include "app/command_line.h"
#include "app/help_window.h"
#include "app/report_library.h"
#include "app/settings.h"
#include "app/window_placement.h"
#include "base/convert_error.h"
#include "entry/declaration_check.h"
#include "entry/flash_button.h"
#include "entry/glyph_art.h"
#include "entry/input_tax_office_number.h"
#include "entry/prompter.h"
#include "entry/section_frames.h"
#include "entry/thinking_frame.h"
#include "model/declaration.h"
#include "storage/storage_errors.h"

namespace {

const QString kProgramName = QStringLiteral("Фиснар");

struct TSectionInfo {
  TSection section;
  const char* name;
  const char* caption;
  const char* hint;
  TGlyphArt art;
};

const TSectionInfo kSections[] = {
    {TSection::InitialData, "fbInitialData", "Задание Условий", "Выбор режима ввода",
     TGlyphArt::InitialData},
    {TSection::PersonData, "fbPrsonInfo", "Сведения о декларанте",
     "Персональные данные налогоплательщика", TGlyphArt::PersonInfo},
    {TSection::RussianIncome, "fbRussianIncome", "Доходы, полученные в РФ",
     "Доходы, полученные от налоговых агентов или иных источников, в т.ч. физлиц",
     TGlyphArt::RussianIncome},
    {TSection::ForeignIncome, "fbForeignIncome", "Доходы в валюте",
     "Доходы, полученные в иностранной валюте", TGlyphArt::ForeignIncome},
    {TSection::BusinessIncome, "fbBusinessIncome", "Предприниматели",
     "Доходы, полученные от проедпринимательской деятельности без образования юридического "
     "лица и частной практики",
     TGlyphArt::BusinessIncome},
    {TSection::Deduction, "fbDeduction", "Вычеты",
     "Стандартные, социальные и имущественный налоговые вычеты", TGlyphArt::Deduction},
};

QString Utf8(const char* text) { return QString::fromUtf8(text); }

std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

std::unique_ptr<mTDeclaration> NewDeclaration() {
  auto doc = std::make_unique<mTDeclaration>();
  doc->SetSections(mTDeclaration::kSectionRussian);
  doc->AutoCountDocuments = true;
  return doc;
}

const QString& TFormMain::FileFilter() {
  static const QString filter = QStringLiteral("Фиснар (*.dcl)");
  return filter;
}

QString TFormMain::Caption(const QString& fileName) {
  const QString name = fileName.isEmpty() ? QStringLiteral("Без имени") : QFileInfo(fileName).fileName();
  return name + QStringLiteral(" - ") + kProgramName;
}

TFormMain::TFormMain(const QStringList& arguments, TReportLibrary* library, const QString& programDir)
    : library_(library) {
  setObjectName(QStringLiteral("FormMain"));
  SetMainWindowLink(this);
  BuildLayout();
  ApplyToolBarSettings();

  // Numbers with "," and dates as dd.mm.yyyy, whatever the user's locale.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

  Document = std::make_unique<mTDeclaration>();
  if (const std::optional<QString> file = DocumentArgument(arguments)) {
    DocumentFileName = *file;
    LoadDocumentFile(*file);
  } else {
    Document = NewDeclaration();
    DocumentFileName.clear();
  }
  UpdateCaption();

  ProgramDir = programDir.isEmpty() ? QCoreApplication::applicationDirPath() + QDir::separator()
                                    : programDir;
  if (!ProgramDir.endsWith(QLatin1Char('/')) && !ProgramDir.endsWith(QDir::separator()))
    ProgramDir += QLatin1Char('/');
  LoadReferenceFiles();

  ShowDocument();
}

TFormMain::~TFormMain() {
  SavePlacement();
  delete ActiveFrame;
  ActiveFrame = nullptr;
  if (MainWindowLink() == this) SetMainWindowLink(nullptr);
}

// ---- layout -------------------------------------------------------------

void TFormMain::BuildLayout() {
  setWindowTitle(kProgramName);
  setMinimumSize(kDefaultWidth, kDefaultHeight);
  resize(792, 543);
  BuildActions();
  BuildToolBar();

  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  BuildSectionColumn();
  PnlSelectGroup->setParent(central);
  row->addWidget(PnlSelectGroup);
  auto* bevel = new QFrame(central);
  bevel->setFrameShape(QFrame::VLine);
  bevel->setFrameShadow(QFrame::Raised);
  row->addWidget(bevel);
  PnlFormContainer = new QWidget(central);
  PnlFormContainer->setObjectName(QStringLiteral("PnlFormContainer"));
  row->addWidget(PnlFormContainer, 1);
  setCentralWidget(central);
}

void TFormMain::BuildActions() {
  auto make = [this](const char* name, const char* caption, void (TFormMain::*slot)()) {
    auto* a = new QAction(Utf8(caption), this);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, slot);
    addAction(a);
    return a;
  };
  CreateDoc = make("CreateDoc", "Создать", &TFormMain::CreateDocExecute);
  OpenDoc = make("OpenDoc", "Открыть", &TFormMain::OpenDocExecute);
  SaveDoc = make("SaveDoc", "Сохранить", &TFormMain::SaveDocExecute);
  SaveAsDoc = make("SaveAsDoc", "Сохранить как...", &TFormMain::SaveAsDocExecute);
  PreviewDoc = make("PreviewDoc", "Просмотр", &TFormMain::PreviewDocExecute);
  PrintDoc = make("PrintDoc", "Печать", &TFormMain::PrintDocExecute);
  ExportDoc = make("ExportDoc", "Экспорт", &TFormMain::ExportDocExecute);
  CheckDoc = make("CheckDoc", "Проверить", &TFormMain::CheckDocExecute);
  About = make("About", "О программе", &TFormMain::AboutExecute);
  Help = make("Help", "Справка", &TFormMain::HelpExecute);
  Quit = new QAction(QStringLiteral("Выход"), this);
  Quit->setObjectName(QStringLiteral("Quit"));
  connect(Quit, &QAction::triggered, this, &QWidget::close);

  PreviewDoc->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
  // The key that carries P also carries З: under a Russian layout it arrives
  // as З, so both mean print.
  PrintDoc->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key(0x0417))});
  Help->setShortcut(QKeySequence(Qt::Key_F1));
  for (QAction* a : {PreviewDoc, PrintDoc, Help}) a->setShortcutContext(Qt::WindowShortcut);

  N16 = new QAction(QStringLiteral("Стандартная панель"), this);
  N16->setObjectName(QStringLiteral("N16"));
  N16->setCheckable(true);
  connect(N16, &QAction::triggered, this, &TFormMain::N16Click);
  N17 = new QAction(QStringLiteral("Подписи под кнопками"), this);
  N17->setObjectName(QStringLiteral("N17"));
  N17->setCheckable(true);
  connect(N17, &QAction::triggered, this, &TFormMain::N17Click);

  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("CoolBarMenu"));
  QMenu* file = bar->addMenu(QStringLiteral("Файл"));
  file->addActions({CreateDoc, OpenDoc, SaveDoc, SaveAsDoc});
  file->addSeparator();
  file->addAction(Quit);
  QMenu* decl = bar->addMenu(QStringLiteral("Декларация"));
  decl->addActions({PreviewDoc, PrintDoc, ExportDoc, CheckDoc});
  QMenu* settings = bar->addMenu(QStringLiteral("Настройки"));
  settings->addActions({N16, N17});
  QMenu* help = bar->addMenu(QStringLiteral("Справка"));
  help->addAction(Help);
  help->addSeparator();
  help->addAction(About);
}

void TFormMain::BuildToolBar() {
  CoolBarButtons = new QToolBar(QStringLiteral("Стандартная панель"), this);
  CoolBarButtons->setObjectName(QStringLiteral("CoolBarButtons"));
  CoolBarButtons->setMovable(false);
  CoolBarButtons->setFloatable(false);
  CoolBarButtons->toggleViewAction()->setVisible(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  addToolBar(Qt::TopToolBarArea, CoolBarButtons);
  auto make = [this](const char* name, QAction* action, TGlyphArt art) {
    auto* b = new TFlashButton(CoolBarButtons);
    b->setObjectName(QString::fromLatin1(name));
    b->SetGlyph(MakeGlyphStrip(art, 24));
    b->SetLayout(TFlashButton::blGlyphTop);
    b->SetAction(action);
    CoolBarButtons->addWidget(b);
    return b;
  };
  fbCreate = make("fbCreate", CreateDoc, TGlyphArt::Create);
  fbOpen = make("fbOpen", OpenDoc, TGlyphArt::Open);
  fbSave = make("fbSave", SaveDoc, TGlyphArt::Save);
  CoolBarButtons->addSeparator();
  fbView = make("fbView", PreviewDoc, TGlyphArt::View);
  fbPrint = make("fbPrint", PrintDoc, TGlyphArt::Print);
  CoolBarButtons->addSeparator();
  fbExsport = make("fbExsport", ExportDoc, TGlyphArt::Export);
  fbCheck = make("fbCheck", CheckDoc, TGlyphArt::Check);
}

void TFormMain::BuildSectionColumn() {
  PnlSelectGroup = new QWidget(this);
  PnlSelectGroup->setObjectName(QStringLiteral("PnlSelectGroup"));
  PnlSelectGroup->setFixedWidth(185);
  TFlashButton** fields[] = {&fbInitialData,   &fbPrsonInfo,      &fbRussianIncome,
                             &fbForeignIncome, &fbBusinessIncome, &fbDeduction};
  int top = 0;
  for (size_t i = 0; i < std::size(kSections); ++i) {
    const TSectionInfo& info = kSections[i];
    auto* b = new TFlashButton(PnlSelectGroup);
    b->setObjectName(QString::fromLatin1(info.name));
    b->setGeometry(0, top, 185, 71);
    top += 71;
    b->SetGlyph(MakeGlyphStrip(info.art, 48));
    b->SetLayout(TFlashButton::blGlyphTop);
    b->SetCaption(Utf8(info.caption));
    b->setToolTip(Utf8(info.hint));
    b->SetGroupIndex(1);
    const TSection section = info.section;
    connect(b, &TFlashButton::clicked, this, [this, section] { SectionClick(section); });
    *fields[i] = b;
  }
  fbInitialData->SetDown(true);
}

TFlashButton* TFormMain::SectionButton(TSection section) const {
  switch (section) {
    case TSection::InitialData: return fbInitialData;
    case TSection::PersonData: return fbPrsonInfo;
    case TSection::RussianIncome: return fbRussianIncome;
    case TSection::ForeignIncome: return fbForeignIncome;
    case TSection::BusinessIncome: return fbBusinessIncome;
    case TSection::Deduction: return fbDeduction;
  }
  return nullptr;
}

TSection TFormMain::ActiveSection() const { return FrameSection(ActiveFrame); }

// ---- tool bar settings ---------------------------------------------------

void TFormMain::ApplyToolBarSettings() {
  TSettings settings;
  N16->setChecked(settings.ReadBool(setting_name::kShowStdToolbar).value_or(true));
  N17->setChecked(settings.ReadBool(setting_name::kTextLabels).value_or(true));
  const bool labels = N17->isChecked();
  for (TFlashButton* b : {fbCreate, fbOpen, fbSave, fbView, fbPrint, fbExsport, fbCheck}) {
    b->SetCaptionFromAction(labels);
    b->SetCaption(labels ? b->Action()->text() : QString());
    b->setFixedSize(labels ? QSize(80, 47) : QSize(35, 35));
  }
  CoolBarButtons->setMinimumHeight(labels ? 50 : 38);
  CoolBarButtons->setVisible(N16->isChecked());
}

void TFormMain::N16Click() {
  TSettings settings;
  if (!settings.WriteBool(setting_name::kShowStdToolbar, N16->isChecked())) return;
  CoolBarButtons->setVisible(N16->isChecked());
  if (N16->isChecked()) CoolBarButtons->setMinimumHeight(N17->isChecked() ? 50 : 38);
}

void TFormMain::N17Click() {
  TSettings settings;
  if (!settings.WriteBool(setting_name::kTextLabels, N17->isChecked())) return;
  ApplyToolBarSettings();
}

// ---- sections --------------------------------------------------------------

void TFormMain::SetSectionEnabled(TSection section, bool enabled) {
  SectionButton(section)->setEnabled(enabled);
}

void TFormMain::EnableSections() {
  const uint8_t s = Document->Sections();
  fbRussianIncome->setEnabled(s & mTDeclaration::kSectionRussian);
  fbForeignIncome->setEnabled(s & mTDeclaration::kSectionCurrency);
  fbBusinessIncome->setEnabled(s & mTDeclaration::kSectionBusiness);
  fbDeduction->setEnabled(s != 0);
}

void TFormMain::ReplaceFrame(TSection section) {
  frameSwitching_ = true;
  TThinkingFrame* fresh = CreateSectionFrame(section, PnlFormContainer, Document);
  FillContainer(PnlFormContainer, fresh);
  delete ActiveFrame;
  ActiveFrame = fresh;
  frameSwitching_ = false;
  ActiveButton = SectionButton(section);
}

void TFormMain::SectionClick(TSection section) {
  if (ActiveFrame && ActiveSection() == section) return;
  ActiveFrame->StoreData();
  if (const uint16_t code = ActiveFrame->CheckData()) {
    ActiveButton->SetDown(true);
    ActiveFrame->FocusError(code);
    return;
  }
  ReplaceFrame(section);
}

void TFormMain::DocumentChanged() {
  if (!frameSwitching_) Saved = false;
}

// ---- documents ---------------------------------------------------------------

void TFormMain::UpdateCaption() { setWindowTitle(Caption(DocumentFileName)); }

void TFormMain::ShowDocument() {
  delete ActiveFrame;
  ActiveFrame = nullptr;
  frameSwitching_ = true;
  fbInitialData->SetDown(true);
  ActiveFrame = CreateSectionFrame(TSection::InitialData, PnlFormContainer, Document);
  FillContainer(PnlFormContainer, ActiveFrame);
  ActiveButton = fbInitialData;
  frameSwitching_ = false;
  Saved = true;
  EnableSections();
}

void TFormMain::LoadDocumentFile(const QString& fileName) {
  QString failure;
  try {
    auto loaded = std::make_unique<mTDeclaration>();
    loaded->LoadFromFile(NativePath(fileName));
    Document = std::move(loaded);
    return;
  } catch (const EConvertError&) {
    failure = QString::fromUtf8(storage_msg::kBadFormat);
  } catch (const std::exception& e) {
    // Storage errors say what went wrong; a damaged document of any kind
    // leaves the user with a fresh one rather than half of the old.
    failure = QString::fromUtf8(e.what());
  }
  Prompter().ShowError(this, failure);
  DocumentFileName.clear();
  Document = NewDeclaration();
  Document->AutoCountDocuments = true;
}

bool TFormMain::SaveTo(const QString& fileName) {
  if (ActiveFrame) ActiveFrame->StoreData();
  try {
    Document->SaveToFile(NativePath(fileName));
  } catch (const std::exception& e) {
    Prompter().ShowError(this, QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

bool TFormMain::SavePrompt() {
  if (Saved) return true;
  switch (Prompter().AskYesNoCancel(this, QStringLiteral("Вы хотите сохранить декларацию?"))) {
    case TPrompter::TAnswer::Cancel: return false;
    case TPrompter::TAnswer::No: return true;
    case TPrompter::TAnswer::Yes: break;
  }
  if (DocumentFileName.isEmpty()) {
    if (auto name = Prompter().SaveFileName(this, FileFilter(), QStringLiteral("dcl")))
      DocumentFileName = *name;
  }
  if (DocumentFileName.isEmpty()) return true;  // no name chosen: go on unsaved
  return SaveTo(DocumentFileName);
}

void TFormMain::CreateDocExecute() {
  if (!SavePrompt()) return;
  Document = NewDeclaration();
  ShowDocument();
  DocumentFileName.clear();
  UpdateCaption();
}

void TFormMain::OpenDocExecute() {
  if (!SavePrompt()) return;
  // The frame still shows the old document: it goes before the document does.
  delete ActiveFrame;
  ActiveFrame = nullptr;
  Document = std::make_unique<mTDeclaration>();
  if (auto name = Prompter().OpenFileName(this, FileFilter(), QStringLiteral("dcl"))) {
    DocumentFileName = *name;
    LoadDocumentFile(*name);
  } else {
    Document = NewDeclaration();
    DocumentFileName.clear();
  }
  UpdateCaption();
  ShowDocument();
}

void TFormMain::SaveDocExecute() {
  if (DocumentFileName.isEmpty()) {
    if (auto name = Prompter().SaveFileName(this, FileFilter(), QStringLiteral("dcl")))
      DocumentFileName = *name;
  }
  if (DocumentFileName.isEmpty()) return;
  if (!SaveTo(DocumentFileName)) return;
  UpdateCaption();
  Saved = true;
}

void TFormMain::SaveAsDocExecute() {
  if (auto name = Prompter().SaveFileName(this, FileFilter(), QStringLiteral("dcl")))
    DocumentFileName = *name;
  if (DocumentFileName.isEmpty()) return;
  if (!SaveTo(DocumentFileName)) return;
  UpdateCaption();
  Saved = true;
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (!SavePrompt()) {
    event->ignore();
    return;
  }
  event->accept();
  if (help_) help_->close();
}

// ---- check and hand-offs -----------------------------------------------------

int TFormMain::RunCheck() {
  ActiveFrame->StoreData();
  const uint32_t result = CheckDeclaration(this, *Document);
  const uint16_t focus = CheckFocusOf(result);
  if (focus == kCheckCancelled) return 2;
  if (focus == 0) return 0;
  const uint16_t code = CheckSectionOf(result);
  struct TTarget {
    TSection section;
    int subIndex;  // -1: the section's frame itself
  };
  std::optional<TTarget> target;
  switch (code) {
    case check_section::kInitialData: target = TTarget{TSection::InitialData, -1}; break;
    case check_section::kPersonNaim:
    case check_section::kPersonAddress: target = TTarget{TSection::PersonData, code - 2}; break;
    case check_section::kThirteen:
    case check_section::kThirty:
    case check_section::kThirtyFive: target = TTarget{TSection::RussianIncome, code - 4}; break;
    case check_section::kCurrency: target = TTarget{TSection::ForeignIncome, -1}; break;
    case check_section::kBusiness: target = TTarget{TSection::BusinessIncome, -1}; break;
    case check_section::kStandartSocial:
    case check_section::kConstruction: target = TTarget{TSection::Deduction, code - 9}; break;
    default: return 1;
  }
  if (ActiveSection() != target->section) {
    ReplaceFrame(target->section);
    ActiveButton->SetDown(true);
  }
  if (target->subIndex < 0) {
    ActiveFrame->FocusError(focus);
  } else if (auto* host = qobject_cast<THostFrame*>(ActiveFrame)) {
    host->ShowSubFrame(target->subIndex, focus);
  }
  return 1;
}

template <class Call>
void TFormMain::HandOff(Call call) {
  QString failure;
  setEnabled(false);
  try {
    if (!library_) throw std::runtime_error("Библиотека печатных форм не подключена.");
    call(*library_);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  setEnabled(true);
  if (!failure.isEmpty()) Prompter().ShowError(this, failure);
}

void TFormMain::PreviewDocExecute() {
  const int check = RunCheck();
  if (check == 1) return;
  HandOff([&](TReportLibrary& lib) { PreviewReport(lib, *Document, check == 0); });
}

void TFormMain::PrintDocExecute() {
  if (RunCheck() != 0) return;
  HandOff([&](TReportLibrary& lib) { PrintReport(lib, *Document); });
}

void TFormMain::ExportDocExecute() {
  if (RunCheck() != 0) return;
  HandOff([&](TReportLibrary& lib) { ExportReport(lib, this, *Document); });
}

void TFormMain::CheckDocExecute() {
  if (RunCheck() == 0)
    Prompter().ShowInformation(this, QStringLiteral("Проверка декларации завершена успешно"));
}

// ---- about, help, reference files, placement ---------------------------------

void TFormMain::AboutExecute() {
  TfmAbout about(this);
  Prompter().Exec(about);
}

void TFormMain::HelpExecute() {
  const QString file = ProgramDir + QStringLiteral("Fisnar.chm");
  if (!QFileInfo::exists(file)) {
    Prompter().ShowError(this, QStringLiteral("Не найден файл справки Fisnar.chm"));
    return;
  }
  if (!help_) help_ = std::make_unique<THelpWindow>(file);
  if (!help_->IsOpen()) {
    help_.reset();
    Prompter().ShowError(this, QStringLiteral("Не удается прочитать файл справки Fisnar.chm"));
    return;
  }
  help_->ShowTopic(QStringLiteral("runprogramm.htm"));
  help_->showMaximized();
  help_->raise();
  help_->activateWindow();
}

void TFormMain::LoadReferenceFiles() {
  if (auto list = LoadInspectionNumbers(ProgramDir + QStringLiteral("InspectionNumbers.xml")))
    inspectionPicker_ = new TfmInputInspectionNumber(this, *list);
  currencyRates_ = LoadCurrencyRates(ProgramDir + QStringLiteral("CurrencyRates.xml"));
}

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!placed_) {
    placed_ = true;
    RestorePlacement();
  }
}

void TFormMain::RestorePlacement() {
  TSettings settings;
  TStoredPlacement stored;
  stored.KeyOpened = settings.CanRead();
  stored.FullScreen = settings.ReadBool(setting_name::kFullScreen).value_or(false);
  stored.Left = settings.ReadInteger(QStringLiteral("wLeft"));
  stored.Top = settings.ReadInteger(QStringLiteral("WTop"));
  stored.Width = settings.ReadInteger(QStringLiteral("WWidth"));
  stored.Height = settings.ReadInteger(QStringLiteral("WHeight"));
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : kDefaultWidth;
  const int workHeight = screen ? screen->availableGeometry().height() : kDefaultHeight;
  const TPlacement p = ComputePlacement(stored, screenWidth, workHeight);
  move(p.Left, p.Top);
  resize(p.Width, p.Height);
  if (p.Maximized) showMaximized();
}

void TFormMain::SavePlacement() {
  if (!placed_) return;  // never shown: nothing to remember
  TSettings settings;
  const QRect bounds = geometry();
  settings.WriteBool(setting_name::kFullScreen, isMaximized());
  settings.WriteInteger(setting_name::kLeft, bounds.left());
  settings.WriteInteger(setting_name::kTop, bounds.top());
  settings.WriteInteger(setting_name::kWidth, bounds.width());
  settings.WriteInteger(setting_name::kHeight, bounds.height());
}
