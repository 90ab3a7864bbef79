#include "app/form_main.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/about_box.h"
#include "app/command_line.h"
#include "app/fault_list.h"
#include "app/help_window.h"
#include "app/report_library.h"
#include "app/result_bar.h"
#include "app/settings.h"
#include "app/window_placement.h"
#include "base/convert_error.h"
#include "entry/declaration_check.h"
#include "entry/flash_button.h"
#include "entry/glyph_art.h"
#include "entry/help_topics.h"
#include "entry/input_tax_office_number.h"
#include "entry/keyboard.h"
#include "entry/placeholder_frame.h"
#include "entry/prompter.h"
#include "entry/thinking_frame.h"
#include "model/declaration.h"
#include "model/filing_date.h"
#include "storage/save_file.h"
#include "storage/storage_errors.h"

namespace {

const QString kProgramName = QStringLiteral("Фиснар");

// The recovery copy is written at most once a minute; the first one a few
// seconds after the first unsaved change, so even a short session is kept.
constexpr qint64 kRecoveryIntervalMs = 60'000;
constexpr qint64 kRecoveryFirstDelayMs = 3'000;

// Typing into a field is one change however many keys it takes: the step is
// made when the field is left, not at every key.
bool IsTypingField(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

std::string NativePath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// Gives a help window its first size: wanted, but never more than three
// quarters of the screen of the window it serves, and places it over that
// window.
void FitHelpWindow(QWidget& help, const QWidget& near, QSize wanted) {
  const QScreen* screen = near.screen() ? near.screen() : QGuiApplication::primaryScreen();
  if (!screen) return help.resize(wanted);
  const QRect area = screen->availableGeometry();
  const QSize size = wanted.boundedTo(area.size() * 3 / 4);
  help.resize(size);
  QRect frame(QPoint(), size);
  frame.moveCenter(near.isVisible() ? near.geometry().center() : area.center());
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - size.width()));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - size.height()));
  help.move(frame.topLeft());
}

// A document that opened but could not be read: the storage's words alone
// ("Попытка открытия несуществующего потока") name no file and leave the
// user without a clue, so the message says which file and what it means;
// the storage's words stay below for whoever helps the user.
QString DamagedDocumentMessage(const QString& fileName, const QString& detail) {
  return QStringLiteral(
             "Файл \"%1\" не удается прочитать как декларацию: он поврежден или "
             "сохранен не этой программой.\n%2")
      .arg(QDir::toNativeSeparators(fileName), detail);
}

// The file could not be opened or mapped at all: that message names the file
// and is about access, not about a damaged document.
bool IsAccessFailure(const mEPrivBase& e) {
  return e.ErrorCode == 21 || e.ErrorCode == 26 || e.ErrorCode == 27;
}

}  // namespace

std::unique_ptr<mTDeclaration> NewDeclaration(double today) {
  auto doc = std::make_unique<mTDeclaration>(today);
  doc->FilingDate = FilingDateWithinRange(doc->FilingDate);
  doc->SetSections(mTDeclaration::kSectionRussian);
  doc->AutoCountDocuments = true;
  return doc;
}

const QString& TFormMain::FileFilter() {
  static const QString filter = QStringLiteral("Фиснар (*.dcl)");
  return filter;
}

QString TFormMain::Caption(const QString& fileName) {
  const QString name =
      fileName.isEmpty() ? QStringLiteral("Без имени") : QFileInfo(fileName).fileName();
  return name + QStringLiteral(" - ") + kProgramName;
}

TFormMain::TFormMain(const QStringList& arguments, TReportLibrary* library,
                     const QString& programDir, TPrompter* prompter)
    : ownPrompter_(prompter ? nullptr : std::make_unique<TQtPrompter>()),
      prompter_(prompter ? prompter : ownPrompter_.get()),
      library_(library) {
  setObjectName(QStringLiteral("FormMain"));
  resultTimer_ = new QTimer(this);
  resultTimer_->setSingleShot(true);
  connect(resultTimer_, &QTimer::timeout, this, &TFormMain::RefreshResult);
  recoveryTimer_ = new QTimer(this);
  recoveryTimer_->setSingleShot(true);
  connect(recoveryTimer_, &QTimer::timeout, this, &TFormMain::WriteRecoveryCopy);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
    if (pendingStep_ && IsTypingField(old)) ScheduleStep();
  });
  BuildLayout();
  ApplyToolBarSettings();
  ReturnFocusAfterDialogs();

  // Numbers with "," and dates as dd.mm.yyyy, whatever the user's locale.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

  document_ = std::make_unique<mTDeclaration>();
  if (const std::optional<QString> file = DocumentArgument(arguments)) {
    documentFileName_ = *file;
    LoadDocumentFile(*file);
  } else {
    document_ = NewDeclaration();
    documentFileName_.clear();
  }
  UpdateCaption();

  programDir_ = programDir.isEmpty() ? QCoreApplication::applicationDirPath() + QDir::separator()
                                     : programDir;
  if (!programDir_.endsWith(QLatin1Char('/')) && !programDir_.endsWith(QDir::separator()))
    programDir_ += QLatin1Char('/');
  LoadReferenceFiles();

  ShowDocument();
  qApp->installEventFilter(this);
}

TFormMain::~TFormMain() {
  SavePlacement();
  delete activeFrame_;
  activeFrame_ = nullptr;
}

// ---- layout -------------------------------------------------------------

void TFormMain::BuildLayout() {
  setWindowTitle(kProgramName);
  setMinimumSize(kDefaultWidth, kDefaultHeight);
  resize(792, 543);
  BuildActions();
  BuildToolBar();

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  BuildSectionColumn();
  PnlSelectGroup->setParent(central);
  row->addWidget(PnlSelectGroup);
  auto* bevel = new QFrame(central);
  bevel->setFrameShape(QFrame::VLine);
  bevel->setFrameShadow(QFrame::Raised);
  row->addWidget(bevel);
  // A section taller than the room left on a small screen (or with large
  // letters) scrolls up and down instead of squeezing its fields until they
  // overlap; it never scrolls sideways: the screens are laid out to fit the
  // smallest window's width.
  auto* scroll = new QScrollArea(central);
  scroll->setObjectName(QStringLiteral("sbxFormContainer"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab goes to the section's fields, never to the blank area around them.
  scroll->setFocusPolicy(Qt::NoFocus);
  PnlFormContainer = new QWidget;
  PnlFormContainer->setObjectName(QStringLiteral("PnlFormContainer"));
  scroll->setWidget(PnlFormContainer);
  row->addWidget(scroll, 1);
  column->addLayout(row, 1);
  // What the declaration comes to stays in sight below every section.
  resultBar_ = new TResultBar(central);
  column->addWidget(resultBar_);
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
  CreateDoc = make("CreateDoc", "&Создать", &TFormMain::CreateDocExecute);
  OpenDoc = make("OpenDoc", "&Открыть", &TFormMain::OpenDocExecute);
  SaveDoc = make("SaveDoc", "Со&хранить", &TFormMain::SaveDocExecute);
  SaveAsDoc = make("SaveAsDoc", "Сохранить &как...", &TFormMain::SaveAsDocExecute);
  PreviewDoc = make("PreviewDoc", "&Просмотр", &TFormMain::PreviewDocExecute);
  PrintDoc = make("PrintDoc", "П&ечать", &TFormMain::PrintDocExecute);
  ExportDoc = make("ExportDoc", "&Экспорт", &TFormMain::ExportDocExecute);
  CheckDoc = make("CheckDoc", "Пр&оверить", &TFormMain::CheckDocExecute);
  About = make("About", "&О программе", &TFormMain::AboutExecute);
  Help = make("Help", "&Справка", &TFormMain::HelpExecute);
  UndoDoc = make("UndoDoc", "&Отменить", &TFormMain::UndoExecute);
  RedoDoc = make("RedoDoc", "По&вторить", &TFormMain::RedoExecute);
  UndoDoc->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  RedoDoc->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  UndoDoc->setEnabled(false);
  RedoDoc->setEnabled(false);
  Quit = new QAction(QStringLiteral("&Выход"), this);
  Quit->setObjectName(QStringLiteral("Quit"));
  connect(Quit, &QAction::triggered, this, &QWidget::close);

  // Each letter shortcut also under the Cyrillic letter of its key (Т, Щ,
  // Ы, З): with a Russian layout the key arrives as that letter.
  auto keys = [](Qt::Key latin, char16_t cyrillic) {
    return QList<QKeySequence>{QKeySequence(Qt::CTRL | latin),
                               QKeySequence(Qt::CTRL | Qt::Key(cyrillic))};
  };
  CreateDoc->setShortcuts(keys(Qt::Key_N, u'Т'));
  OpenDoc->setShortcuts(keys(Qt::Key_O, u'Щ'));
  SaveDoc->setShortcuts(keys(Qt::Key_S, u'Ы'));
  PreviewDoc->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
  PrintDoc->setShortcuts(keys(Qt::Key_P, u'З'));
  // The menu's "Справка" opens the contents; F1 the page of the screen at
  // hand (in a dialog the key is caught by eventFilter).
  ContextHelp = make("ContextHelp", "Справка по &разделу", &TFormMain::ContextHelpExecute);
  ContextHelp->setShortcut(QKeySequence(Qt::Key_F1));
  for (QAction* a : {CreateDoc, OpenDoc, SaveDoc, PreviewDoc, PrintDoc, ContextHelp}) {
    a->setShortcutContext(Qt::WindowShortcut);
    // The tool bar shows the hint: it names the key too.
    a->setToolTip(a->iconText() + QStringLiteral(" (") +
                  a->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
  }

  // The keyboard's way through the sections and their sub-sections.
  NextSection = new QAction(this);
  NextSection->setObjectName(QStringLiteral("NextSection"));
  NextSection->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  connect(NextSection, &QAction::triggered, this, [this] { StepSection(+1); });
  addAction(NextSection);
  PrevSection = new QAction(this);
  PrevSection->setObjectName(QStringLiteral("PrevSection"));
  PrevSection->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  connect(PrevSection, &QAction::triggered, this, [this] { StepSection(-1); });
  addAction(PrevSection);

  N16 = new QAction(QStringLiteral("&Стандартная панель"), this);
  N16->setObjectName(QStringLiteral("N16"));
  N16->setCheckable(true);
  connect(N16, &QAction::triggered, this, &TFormMain::N16Click);
  N17 = new QAction(QStringLiteral("&Подписи под кнопками"), this);
  N17->setObjectName(QStringLiteral("N17"));
  N17->setCheckable(true);
  connect(N17, &QAction::triggered, this, &TFormMain::N17Click);
  N18 = new QAction(QStringLiteral("Показывать &заставку при запуске"), this);
  N18->setObjectName(QStringLiteral("N18"));
  N18->setCheckable(true);
  N18->setChecked(TSettings().ReadBool(setting_name::kShowSplash).value_or(true));
  connect(N18, &QAction::triggered, this, &TFormMain::N18Click);

  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("CoolBarMenu"));
  QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
  file->addActions({CreateDoc, OpenDoc, SaveDoc, SaveAsDoc});
  file->addSeparator();
  file->addAction(Quit);
  QMenu* edit = bar->addMenu(QStringLiteral("&Правка"));
  edit->addActions({UndoDoc, RedoDoc});
  QMenu* decl = bar->addMenu(QStringLiteral("&Декларация"));
  decl->addActions({PreviewDoc, PrintDoc, ExportDoc, CheckDoc});
  QMenu* settings = bar->addMenu(QStringLiteral("&Настройки"));
  settings->addActions({N16, N17});
  settings->addSeparator();
  settings->addAction(N18);
  QMenu* help = bar->addMenu(QStringLiteral("&Справка"));
  help->addActions({Help, ContextHelp});
  help->addSeparator();
  help->addAction(About);

  // F10 opens the first menu, as on the desktops the program's users know.
  MenuKey = new QAction(this);
  MenuKey->setObjectName(QStringLiteral("MenuKey"));
  MenuKey->setShortcut(QKeySequence(Qt::Key_F10));
  connect(MenuKey, &QAction::triggered, this, [bar] {
    bar->setFocus(Qt::MenuBarFocusReason);
    bar->setActiveAction(bar->actions().constFirst());
  });
  addAction(MenuKey);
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
  int top = 0;
  for (const TSectionEntry& entry : SectionTable()) {
    auto* b = new TFlashButton(PnlSelectGroup);
    b->setObjectName(entry.ButtonName);
    b->setGeometry(0, top, 185, 71);
    top += 71;
    b->SetGlyph(MakeGlyphStrip(entry.Art, 48));
    b->SetLayout(TFlashButton::blGlyphTop);
    b->SetCaption(entry.Caption);
    b->setToolTip(entry.Hint);
    b->SetGroupIndex(1);
    b->SetTabStop(true);
    const TSection section = entry.Section;
    connect(b, &TFlashButton::clicked, this, [this, section] { SectionClick(section); });
    sectionButtons_.push_back(b);
  }
  sectionButtons_.front()->SetDown(true);
}

TFlashButton* TFormMain::SectionButton(TSection section) const {
  return sectionButtons_.at(static_cast<size_t>(section));
}

TSection TFormMain::ActiveSection() const {
  return FrameSection(activeFrame_);
}

int TFormMain::ActiveSubIndex() const {
  const auto* host = qobject_cast<const THostFrame*>(activeFrame_);
  return host ? host->ActiveIndex() : 0;
}

// ---- tool bar settings ---------------------------------------------------

void TFormMain::ApplyToolBarSettings() {
  TSettings settings;
  N16->setChecked(settings.ReadBool(setting_name::kShowStdToolbar).value_or(true));
  N17->setChecked(settings.ReadBool(setting_name::kTextLabels).value_or(true));
  const bool labels = N17->isChecked();
  for (TFlashButton* b : {fbCreate, fbOpen, fbSave, fbView, fbPrint, fbExsport, fbCheck}) {
    b->SetCaptionFromAction(labels);
    b->SetCaption(labels ? b->Action()->iconText() : QString());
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

void TFormMain::N18Click() {
  // Takes effect at the next start; a store that cannot be written keeps the
  // mark as it was, so the menu never promises what the next start ignores.
  TSettings settings;
  if (!settings.WriteBool(setting_name::kShowSplash, N18->isChecked()))
    N18->setChecked(!N18->isChecked());
}

// ---- sections --------------------------------------------------------------

void TFormMain::EnableSections(uint8_t sections) {
  for (const TSectionEntry& entry : SectionTable())
    SectionButton(entry.Section)->setEnabled(SectionEnabled(entry, sections));
}

void TFormMain::ReplaceFrame(TSection section) {
  TFrameSwitchingGuard switching(*this);
  TThinkingFrame* fresh = CreateSectionFrame(section, PnlFormContainer, *this);
  FillContainer(PnlFormContainer, fresh);
  delete activeFrame_;
  activeFrame_ = fresh;
  activeButton_ = SectionButton(section);
  // A sub-section of its own shows totals of its own.
  if (auto* host = qobject_cast<THostFrame*>(fresh))
    for (int i = 0; i < host->SubFrameCount(); ++i)
      connect(host->Button(i), &TFlashButton::clicked, this, &TFormMain::ScheduleResult);
  ScheduleResult();
  FocusFirstField(fresh);
}

void TFormMain::StepSection(int step) {
  if (!activeFrame_) return;
  auto* host = qobject_cast<THostFrame*>(activeFrame_);
  if (host && host->StepSubFrame(step)) return;
  int next = static_cast<int>(ActiveSection()) + step;
  const int count = static_cast<int>(SectionTable().size());
  while (next >= 0 && next < count && !SectionButton(static_cast<TSection>(next))->isEnabled())
    next += step;
  if (next < 0 || next >= count) return;
  const TSection target = static_cast<TSection>(next);
  // As a click on the section's button: the shown section is checked first.
  SectionButton(target)->Click();
  if (step < 0 && ActiveSection() == target) {
    // Coming back from the section below: its last sub-section.
    if (auto* entered = qobject_cast<THostFrame*>(activeFrame_))
      entered->EnterSubFrame(entered->SubFrameCount() - 1);
    ScheduleResult();
  }
}

void TFormMain::SectionClick(TSection section) {
  if (activeFrame_ && ActiveSection() == section) return;
  activeFrame_->StoreData();
  if (const uint16_t code = activeFrame_->CheckData()) {
    activeButton_->SetDown(true);
    activeFrame_->FocusError(code);
    return;
  }
  RecordStep();  // the section left is stored: its changes are one step
  TFrameSwitchingGuard switching(*this);
  ReplaceFrame(section);
  if (const auto& entered = SectionEntry(section).Entered) entered(*activeFrame_);
}

void TFormMain::DocumentChanged() {
  if (!frameSwitching_) NoteEdit();
  // Frames tell of a change before they make it (a new source is announced,
  // then added): the result follows once the event in hand is done.
  if (!refreshing_) ScheduleResult();
}

void TFormMain::ScheduleResult() {
  resultTimer_->start(0);
}

void TFormMain::RefreshResult() {
  // Not while a dialog runs: the frame may be in the middle of a change
  // that the dialog decides. The result follows when it closes.
  if (QApplication::activeModalWidget() != nullptr || !isEnabled()) {
    resultTimer_->start(50);
    return;
  }
  resultTimer_->stop();
  if (!activeFrame_) return;  // a document being replaced: its frame comes
  refreshing_ = true;
  // What is on the screen counts, as it will when the section is left.
  activeFrame_->StoreData();
  QString failure;
  TSummaryLines summary;
  if (library_) {
    try {
      summary = TSummaryLines(DeclarationSummary(*library_, *document_));
    } catch (const std::exception& e) {
      failure = QString::fromUtf8(e.what());
    }
  }
  if (failure.isEmpty())
    resultBar_->ShowSummary(summary, ActiveSection(), ActiveSubIndex());
  else
    resultBar_->ShowFailure(failure);
  if (faultList_ && faultList_->isVisible()) {
    std::vector<TResultBar::TShown> result = resultBar_->Shown();
    std::erase_if(result, [](const TResultBar::TShown& line) {
      return !line.Key.startsWith(QStringLiteral("02."));
    });
    faultList_->ShowFaults(CollectDeclarationFaults(*document_), result, failure);
  }
  refreshing_ = false;
}

// A change by the user: unsaved, one more step of the history, a recovery
// copy to come.
void TFormMain::NoteEdit() {
  saved_ = false;
  pendingStep_ = true;
  UpdateEditActions();
  ScheduleRecovery();
  // A click, a removal or a dialog is a step at once; typing waits until
  // the field is left.
  if (!IsTypingField(QApplication::focusWidget())) ScheduleStep();
}

// ---- undo, redo and the recovery copy --------------------------------------

QByteArray TFormMain::StoredBytes() {
  if (activeFrame_) activeFrame_->StoreData();
  return DocumentBytes(*document_);
}

void TFormMain::ScheduleStep() {
  QTimer::singleShot(0, this, [this] {
    if (pendingStep_) RecordStep();
  });
}

void TFormMain::RecordStep() {
  // Not while a frame is being built, nor under a dialog of the frame: the
  // frame is between two states then. The dialog's end makes the step.
  if (!activeFrame_ || frameSwitching_ || QApplication::activeModalWidget()) return;
  pendingStep_ = false;
  const auto* host = qobject_cast<const THostFrame*>(activeFrame_);
  history_.Record(StoredBytes(), static_cast<int>(ActiveSection()),
                  host ? host->ActiveIndex() : -1);
  UpdateEditActions();
}

void TFormMain::UpdateEditActions() {
  UndoDoc->setEnabled(history_.CanUndo() || pendingStep_);
  RedoDoc->setEnabled(history_.CanRedo() && !pendingStep_);
}

void TFormMain::UndoExecute() {
  RecordStep();  // what was typed just now is the step undone
  if (const auto move = history_.Undo()) ShowHistoryState(*move);
}

void TFormMain::RedoExecute() {
  RecordStep();  // a change since the undo has dropped what could be redone
  if (const auto move = history_.Redo()) ShowHistoryState(*move);
}

void TFormMain::ShowHistoryState(const TDocumentHistory::TMove& move) {
  auto restored = std::make_unique<mTDeclaration>();
  try {
    restored->LoadFromBlock(reinterpret_cast<const uint8_t*>(move.Bytes->constData()),
                            static_cast<uint32_t>(move.Bytes->size()));
  } catch (const std::exception& e) {
    Prompter().ShowError(this, QString::fromUtf8(e.what()));
    return;
  }
  delete activeFrame_;
  activeFrame_ = nullptr;
  document_ = std::move(restored);
  TSection section = static_cast<TSection>(move.Section);
  if (!SectionEnabled(SectionEntry(section), document_->Sections()))
    section = TSection::InitialData;
  {
    TFrameSwitchingGuard switching(*this);
    SectionButton(section)->SetDown(true);
    ReplaceFrame(section);
    if (auto* host = qobject_cast<THostFrame*>(activeFrame_); host && move.Sub >= 0)
      host->ShowSubFrame(move.Sub, 0);
  }
  EnableSections(document_->Sections());
  pendingStep_ = false;
  saved_ = *move.Bytes == savedBytes_;
  UpdateEditActions();
  if (saved_)
    recovery_.Discard();
  else
    ScheduleRecovery();
}

void TFormMain::MarkSaved() {
  saved_ = true;
  recoveryTimer_->stop();
  recovery_.Discard();
}

void TFormMain::ScheduleRecovery() {
  if (recoveryTimer_->isActive()) return;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  const qint64 wait =
      lastRecoveryWrite_ < 0
          ? kRecoveryFirstDelayMs
          : std::max(kRecoveryFirstDelayMs, lastRecoveryWrite_ + kRecoveryIntervalMs - now);
  recoveryTimer_->start(static_cast<int>(std::min(wait, kRecoveryIntervalMs)));
}

void TFormMain::WriteRecoveryCopy() {
  if (saved_) {
    recovery_.Discard();
    return;
  }
  // Under a dialog the frame is between two states: try again shortly.
  if (frameSwitching_ || QApplication::activeModalWidget()) {
    recoveryTimer_->start(static_cast<int>(kRecoveryFirstDelayMs));
    return;
  }
  recovery_.Write(StoredBytes(), documentFileName_);
  lastRecoveryWrite_ = QDateTime::currentMSecsSinceEpoch();
}

void TFormMain::OfferRecovery() {
  for (const TRecoveryCopy::TOrphan& orphan : recovery_.Orphans()) {
    const QString name = orphan.DocumentFile.isEmpty() ? QStringLiteral("Без имени")
                                                       : QFileInfo(orphan.DocumentFile).fileName();
    const bool restore = Prompter().AskYesNo(
        this, QStringLiteral("Восстановить несохраненные изменения документа «%1»?").arg(name),
        true);
    const std::optional<QByteArray> bytes = restore ? recovery_.Read(orphan) : std::nullopt;
    if (!bytes) {
      recovery_.DiscardOrphan(orphan);
      continue;
    }
    auto restored = std::make_unique<mTDeclaration>();
    try {
      restored->LoadFromBlock(reinterpret_cast<const uint8_t*>(bytes->constData()),
                              static_cast<uint32_t>(bytes->size()));
    } catch (const std::exception& e) {
      Prompter().ShowError(this, QString::fromUtf8(e.what()));
      recovery_.DiscardOrphan(orphan);
      continue;
    }
    delete activeFrame_;
    activeFrame_ = nullptr;
    document_ = std::move(restored);
    documentFileName_ = orphan.DocumentFile;
    UpdateCaption();
    ShowDocument();
    // What is shown is not what the file holds: saving is still to be done,
    // and the copy is kept under this program's name until then.
    saved_ = false;
    savedBytes_.clear();
    recovery_.Write(*bytes, documentFileName_);
    lastRecoveryWrite_ = QDateTime::currentMSecsSinceEpoch();
    recovery_.DiscardOrphan(orphan);
    return;  // any other copy waits for another start
  }
}

// ---- documents ---------------------------------------------------------------

void TFormMain::UpdateCaption() {
  setWindowTitle(Caption(documentFileName_));
}

void TFormMain::ShowDocument() {
  delete activeFrame_;
  activeFrame_ = nullptr;
  SectionButton(TSection::InitialData)->SetDown(true);
  ReplaceFrame(TSection::InitialData);
  const bool unsaved = loadedUnsaved_;
  loadedUnsaved_ = false;
  EnableSections(document_->Sections());
  history_.Reset(StoredBytes());
  savedBytes_ = history_.Current();
  pendingStep_ = false;
  MarkSaved();
  // A document that is not in its file yet (taken from another program's
  // file or from a kept copy) asks to be saved.
  if (unsaved) saved_ = false;
  UpdateEditActions();
}

void TFormMain::LoadDocumentFile(const QString& fileName) {
  QString failure;
  try {
    auto loaded = std::make_unique<mTDeclaration>();
    loaded->LoadFromFile(NativePath(fileName));
    if (loaded->FromOtherProgram()) {
      // Only its personal data is ours: it becomes a new declaration without a
      // name, so that saving cannot write over the other program's file.
      document_ = NewDeclaration();
      document_->PersonInformation = std::move(loaded->PersonInformation);
      documentFileName_.clear();
      loadedUnsaved_ = true;
      Prompter().ShowInformation(
          this, QStringLiteral(
                    "Файл %1 создан другой программой. Из него взяты только личные данные: "
                    "они открыты в новой декларации, которую нужно сохранить под своим именем.")
                    .arg(QFileInfo(fileName).fileName()));
      return;
    }
    document_ = std::move(loaded);
    return;
  } catch (const mEBadStorage& e) {
    if (e.ErrorCode == storage_code::kUnfinishedSave && OpenKeptCopy(fileName)) return;
    // An unfinished save already names the file and says what happened.
    failure = IsAccessFailure(e) || e.ErrorCode == storage_code::kUnfinishedSave
                  ? QString::fromUtf8(e.what())
                  : DamagedDocumentMessage(fileName, QString::fromUtf8(e.what()));
  } catch (const EConvertError&) {
    failure = DamagedDocumentMessage(fileName, QString::fromUtf8(storage_msg::kBadFormat));
  } catch (const mEPrivBase& e) {
    // A damaged document of any kind leaves the user with a fresh one
    // rather than half of the old.
    failure = IsAccessFailure(e) ? QString::fromUtf8(e.what())
                                 : DamagedDocumentMessage(fileName, QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    failure = DamagedDocumentMessage(fileName, QString::fromUtf8(e.what()));
  }
  if (!failure.isEmpty()) Prompter().ShowError(this, failure);
  documentFileName_.clear();
  document_ = NewDeclaration();
  document_->AutoCountDocuments = true;
}

bool TFormMain::OpenKeptCopy(const QString& fileName) {
  const std::string copy = KeptCopyOf(NativePath(fileName));
  if (copy.empty() || !QFileInfo::exists(QString::fromStdString(copy))) return false;
  const QString question =
      QStringLiteral(
          "Сохранение файла %1 было прервано, и он остался недописанным. Перед этим сохранением "
          "была сохранена копия документа.\n\nОткрыть копию? Сохранение запишет ее на место файла.")
          .arg(fileName);
  if (Prompter().AskYesNoCancel(this, question) != TPrompter::TAnswer::Yes) {
    // The file stays as it is; the copy stays too, for another time.
    documentFileName_.clear();
    document_ = NewDeclaration();
    return true;
  }
  try {
    auto loaded = std::make_unique<mTDeclaration>();
    loaded->LoadFromFile(copy);
    document_ = std::move(loaded);
    // Under the file's own name, and not yet saved there.
    loadedUnsaved_ = true;
    return true;
  } catch (const std::exception&) {
    return false;  // the message about the file itself is shown
  }
}

bool TFormMain::SaveTo(const QString& fileName) {
  if (activeFrame_) activeFrame_->StoreData();
  RecordStep();
  try {
    document_->SaveToFile(NativePath(fileName));
  } catch (const std::exception& e) {
    Prompter().ShowError(this, QString::fromUtf8(e.what()));
    return false;
  }
  savedBytes_ = DocumentBytes(*document_);
  return true;
}

bool TFormMain::SavePrompt() {
  if (saved_) return true;
  switch (Prompter().AskYesNoCancel(this, QStringLiteral("Вы хотите сохранить декларацию?"))) {
    case TPrompter::TAnswer::Cancel:
      return false;
    case TPrompter::TAnswer::No:
      return true;
    case TPrompter::TAnswer::Yes:
      break;
  }
  if (documentFileName_.isEmpty()) {
    if (auto name = Prompter().SaveFileName(this, FileFilter(), QStringLiteral("dcl")))
      documentFileName_ = *name;
  }
  if (documentFileName_.isEmpty()) return true;  // no name chosen: go on unsaved
  if (!SaveTo(documentFileName_)) return false;
  // The command may still stop (Open cancelled): the caption and the mark
  // must then say the document is the saved one.
  UpdateCaption();
  MarkSaved();
  return true;
}

void TFormMain::CreateDocExecute() {
  if (!SavePrompt()) return;
  document_ = NewDeclaration();
  ShowDocument();
  documentFileName_.clear();
  UpdateCaption();
}

void TFormMain::OpenDocExecute() {
  if (!SavePrompt()) return;
  // Cancelling the file dialog keeps the document shown, with its unsaved
  // changes: nothing the user entered goes because they changed their mind.
  const std::optional<QString> name =
      Prompter().OpenFileName(this, FileFilter(), QStringLiteral("dcl"));
  if (!name) return;
  // The frame still shows the old document: it goes before the document does.
  delete activeFrame_;
  activeFrame_ = nullptr;
  documentFileName_ = *name;
  LoadDocumentFile(*name);
  UpdateCaption();
  ShowDocument();
}

void TFormMain::SaveDocExecute() {
  if (documentFileName_.isEmpty()) {
    if (auto name = Prompter().SaveFileName(this, FileFilter(), QStringLiteral("dcl")))
      documentFileName_ = *name;
  }
  if (documentFileName_.isEmpty()) return;
  if (!SaveTo(documentFileName_)) return;
  UpdateCaption();
  MarkSaved();
}

void TFormMain::SaveAsDocExecute() {
  if (auto name = Prompter().SaveFileName(this, FileFilter(), QStringLiteral("dcl")))
    documentFileName_ = *name;
  if (documentFileName_.isEmpty()) return;
  if (!SaveTo(documentFileName_)) return;
  UpdateCaption();
  MarkSaved();
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (!SavePrompt()) {
    event->ignore();
    return;
  }
  event->accept();
  // A normal end: nothing to recover at the next start.
  recoveryTimer_->stop();
  recovery_.Discard();
  if (help_) help_->close();
  if (faultList_) faultList_->close();
}

// ---- check and hand-offs -----------------------------------------------------

int TFormMain::RunCheck() {
  activeFrame_->StoreData();
  const uint32_t result = CheckDeclaration(Prompter(), this, *document_);
  const uint16_t focus = CheckFocusOf(result);
  if (focus == kCheckCancelled) return 2;
  if (focus == 0) return 0;
  LeadTo(CheckSectionOf(result), focus);
  return 1;
}

void TFormMain::LeadTo(uint16_t checkSection, uint16_t focus) {
  const std::optional<TCheckTarget> target = CheckTarget(checkSection);
  if (!target) return;
  if (ActiveSection() != target->Section) {
    ReplaceFrame(target->Section);
    activeButton_->SetDown(true);
  }
  if (target->SubIndex < 0) {
    activeFrame_->FocusError(focus);
  } else if (auto* host = qobject_cast<THostFrame*>(activeFrame_)) {
    host->ShowSubFrame(target->SubIndex, focus);
  }
  ScheduleResult();
}

void TFormMain::LeadToFault(const TDeclarationFault& fault) {
  // The frame shown goes without a check of its own, as when the whole
  // check leads away from it, but what it shows is kept.
  activeFrame_->StoreData();
  activateWindow();
  raise();
  // The list stays in sight above this window while the fault is mended,
  // as a window manager keeps an owned window above its owner; without one
  // the raise above would bury it, out of reach of a click.
  if (faultList_ && faultList_->isVisible()) faultList_->raise();
  LeadTo(fault.SectionCode, fault.Fault.Focus);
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
  HandOff([&](TReportLibrary& lib) { PreviewReport(lib, *document_, check == 0); });
}

void TFormMain::PrintDocExecute() {
  if (RunCheck() != 0) return;
  HandOff([&](TReportLibrary& lib) { PrintReport(lib, *document_); });
}

void TFormMain::ExportDocExecute() {
  if (RunCheck() != 0) return;
  HandOff([&](TReportLibrary& lib) { ExportReport(lib, this, *document_); });
}

void TFormMain::CheckDocExecute() {
  // Every fault at once, in a list that stays open while they are mended.
  if (!faultList_) {
    faultList_ = new TfmFaultList(this);
    connect(faultList_, &TfmFaultList::faultChosen, this, &TFormMain::LeadToFault);
    // Placed once: closed and opened again, it comes back where the user
    // left it (a hidden window keeps its place).
    PlaceFaultList();
  }
  faultList_->show();
  faultList_->raise();
  faultList_->activateWindow();
  RefreshResult();
  faultList_->List()->setFocus();
}

// ---- about, help, reference files, placement ---------------------------------

void TFormMain::PlaceFaultList() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect owner = frameGeometry();
  const QRect work = screen->availableGeometry();
  const TBox place = PlaceBesideOwner({owner.left(), owner.top(), owner.width(), owner.height()},
                                      faultList_->width(), faultList_->height(),
                                      {work.left(), work.top(), work.width(), work.height()});
  faultList_->resize(place.Width, place.Height);
  faultList_->move(place.Left, place.Top);
}

void TFormMain::AboutExecute() {
  TfmAbout about(this);
  Prompter().Exec(about);
}

void TFormMain::HelpExecute() {
  ShowHelp(help_topic::kStart);
}

void TFormMain::ContextHelpExecute() {
  ShowHelp(FocusHelpTopic());
}

QString TFormMain::FocusHelpTopic() const {
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus->window() != this) return HelpTopicOf(focus);
  // In this window the screen is the section shown, whether the focus is in
  // its frame, on the column of sections or on the tool bar.
  if (focus && activeFrame_ && activeFrame_->isAncestorOf(focus)) {
    const QString topic = HelpTopicOf(focus);
    if (!topic.isEmpty()) return topic;
  }
  QWidget* shown = activeFrame_;
  if (auto* host = qobject_cast<THostFrame*>(activeFrame_); host && host->ActiveFrame())
    shown = host->ActiveFrame();
  return shown ? HelpTopicOf(shown) : QString();
}

bool TFormMain::ShowHelp(const QString& topic, QWidget* screen) {
  const QString file = programDir_ + QStringLiteral("Fisnar.chm");
  QWidget* owner = screen ? screen->window() : this;
  if (!QFileInfo::exists(file)) {
    Prompter().ShowError(owner, QStringLiteral("Не найден файл справки Fisnar.chm"));
    return false;
  }
  const QString page = topic.isEmpty() ? help_topic::kStart : topic;
  if (owner != this) {
    // A modal dialog blocks every window but its own: the help it asks for
    // is a window of the dialog, closed with it.
    auto* help = owner->findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!help) {
      help = new THelpWindow(file, owner);
      if (!help->IsOpen()) {
        delete help;
        Prompter().ShowError(owner, QStringLiteral("Не удается прочитать файл справки Fisnar.chm"));
        return false;
      }
      FitHelpWindow(*help, *owner, QSize(720, 560));
    }
    help->ShowTopic(page);
    help->show();
    help->raise();
    help->activateWindow();
    return true;
  }
  if (!help_) {
    help_ = std::make_unique<THelpWindow>(file);
    // Where no window manager maximises it, the help still opens readable.
    FitHelpWindow(*help_, *this, QSize(960, 720));
  }
  if (!help_->IsOpen()) {
    help_.reset();
    Prompter().ShowError(this, QStringLiteral("Не удается прочитать файл справки Fisnar.chm"));
    return false;
  }
  help_->ShowTopic(page);
  help_->showMaximized();
  help_->raise();
  help_->activateWindow();
  return true;
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  QWidget* window = widget->window();
  // This window answers F1 by its own shortcut; the help windows have no page.
  if (window == this || qobject_cast<THelpWindow*>(window)) return false;
  ShowHelp(HelpTopicOf(widget), window);
  return true;
}

void TFormMain::LoadReferenceFiles() {
  if (auto list = LoadInspectionNumbers(programDir_ + QStringLiteral("InspectionNumbers.xml")))
    inspectionPicker_ = new TfmInputInspectionNumber(this, *list);
  currencyRates_ = LoadCurrencyRates(programDir_ + QStringLiteral("CurrencyRates.xml"));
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
