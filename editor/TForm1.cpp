#include "TForm1.h"

#include "ExportRules.h"
#include "PlaylistModel.h"
#include "platform/Printer.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace editor {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Morvane 1.6"));

    model_ = new PlaylistModel(Playlist, this);

    auto* central = new QWidget(this);
    ListBox1 = new QListView(central);
    ListBox1->setModel(model_);
    ListView1 = new QTreeView(central);
    ListView1->setModel(model_);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSortIndicatorShown(false);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView1);
    setCentralWidget(central);

    MainMenu1 = menuBar();
    mnuFile = MainMenu1->addMenu(QStringLiteral("&File"));
    New1 = mnuFile->addAction(QStringLiteral("&New"), this, &TForm1::New1Click);
    Open1 = mnuFile->addAction(QStringLiteral("&Open"), this, &TForm1::Open1Click);
    mnuFile->addSeparator();
    Save1 = mnuFile->addAction(QStringLiteral("&Save"), this, &TForm1::Save1Click);
    SaveAs1 = mnuFile->addAction(QStringLiteral("Save &As..."), this, &TForm1::SaveAs1Click);
    mnuFile->addSeparator();
    ExportTo1 = mnuFile->addMenu(QStringLiteral("Export &To"));
    HTMLFile1 = ExportTo1->addAction(QStringLiteral("&HTML File"), this, &TForm1::HTMLFile1Click);
    TextFile1 = ExportTo1->addAction(QStringLiteral("&Text File"), this, &TForm1::TextFile1Click);
    AnyFile1 = ExportTo1->addAction(QStringLiteral("&Any File"), this, &TForm1::AnyFile1Click);
    mnuFile->addSeparator();
    Print1 = mnuFile->addAction(QStringLiteral("&Print"), this, &TForm1::Print1Click);
    mnuFile->addSeparator();
    Exit1 = mnuFile->addAction(QStringLiteral("&Exit"), this, &TForm1::Exit1Click);
    Edit1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    AddItem1 = Edit1->addAction(QStringLiteral("&Add Items"), this, &TForm1::AddItem1Click);
    RemoveItem1 =
        Edit1->addAction(QStringLiteral("&Remove Items"), this, &TForm1::RemoveItem1Click);
    Edit1->addSeparator();
    MoveUp1 = Edit1->addAction(QStringLiteral("Move &Up"), this, &TForm1::MoveUp1Click);
    MoveDown1 = Edit1->addAction(QStringLiteral("Move &Down"), this, &TForm1::MoveDown1Click);
    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    About1 = Help1->addAction(QStringLiteral("&About"), this, &TForm1::About1Click);

    PopupMenu1 = new QMenu(this);
    MoveUp2 = PopupMenu1->addAction(QStringLiteral("Move &Up"), this, &TForm1::MoveUp2Click);
    MoveDown2 = PopupMenu1->addAction(QStringLiteral("Move &Down"), this, &TForm1::MoveDown2Click);
    PopupMenu1->addSeparator();
    RemoveItem2 =
        PopupMenu1->addAction(QStringLiteral("&Remove Items"), this, &TForm1::RemoveItem2Click);

    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    const auto button = [this](const char* caption, void (TForm1::*handler)()) {
        auto* b = new QToolButton(ToolBar1);
        b->setText(QString::fromLatin1(caption));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        ToolBar1->addWidget(b);
        connect(b, &QToolButton::clicked, this, handler);
        return b;
    };
    ToolButton2 = button("&New", &TForm1::ToolButton2Click);
    ToolButton3 = button("&Open", &TForm1::ToolButton3Click);
    ToolButton4 = button("&Save", &TForm1::ToolButton4Click);
    ToolBar1->addSeparator();
    ToolButton6 = button("&Add", &TForm1::ToolButton6Click);
    ToolButton7 = button("&Remove", &TForm1::ToolButton7Click);
    ToolBar1->addSeparator();
    ToolButton9 = button("&Up", &TForm1::ToolButton9Click);
    ToolButton10 = button("&Down", &TForm1::ToolButton10Click);
    ToolBar1->addSeparator();
    ToolButton12 = button("&About", &TForm1::ToolButton12Click);
    ToolButton13 = button("&Exit", &TForm1::ToolButton13Click);

    StatusBar1 = new QLabel(this);
    statusBar()->addWidget(StatusBar1, 1);

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::RebuildListView() {
    ListView1->clearSelection();
    model_->Reset();
}

// --- Life cycle --------------------------------------------------------------------------

void TForm1::FormCreate() {}

void TForm1::FormShow() {}

void TForm1::FormClose() {}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

std::string TForm1::ConfigPath() const { return {}; }

// --- Playlist file commands --------------------------------------------------------------

void TForm1::ToolButton2Click() {}

void TForm1::New1Click() {}

void TForm1::ToolButton3Click() {}

void TForm1::Open1Click() {}

void TForm1::ToolButton4Click() {}

void TForm1::Save1Click() { ToolButton4Click(); }

void TForm1::SaveAs1Click() {}

// --- Playlist editing --------------------------------------------------------------------

void TForm1::ToolButton6Click() {}

void TForm1::AddItem1Click() {}

void TForm1::ToolButton7Click() {}

void TForm1::RemoveItem1Click() { ToolButton7Click(); }

void TForm1::RemoveItem2Click() { ToolButton7Click(); }

void TForm1::ToolButton9Click() {}

void TForm1::MoveUp1Click() { ToolButton9Click(); }

void TForm1::MoveUp2Click() { ToolButton9Click(); }

void TForm1::ToolButton10Click() {}

void TForm1::MoveDown1Click() { ToolButton10Click(); }

void TForm1::MoveDown2Click() { ToolButton10Click(); }

// --- Export and printing -----------------------------------------------------------------

void TForm1::TextFile1Click() {
    SaveDialog2.Filter = "Text Files (*.*)|*.*";
    if (!SaveDialog2.Execute(this))
        return;
    Playlist.SaveToFile(TextExportTarget(SaveDialog2.FileName));
}

void TForm1::AnyFile1Click() {
    SaveDialog2.Filter = "All Files (*.*)|*.*";
    if (!SaveDialog2.Execute(this))
        return;
    Playlist.SaveToFile(SaveDialog2.FileName);
}

void TForm1::Print1Click() {
    // The buffer is empty between commands, also after one that failed.
    struct EmptyOnExit {
        std::string& buffer;
        ~EmptyOnExit() { std::string().swap(buffer); }
    } emptyOnExit{PrintBuffer};

    const std::size_t count = Playlist.Count();
    for (std::size_t i = 0; i < count; ++i) {
        PrintBuffer += Playlist[i];
        PrintBuffer += "\r\n";
    }
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    platform::PrintLines(PrintBuffer, PrintJobTitle(PrintBuffer), font);
}

// --- Other windows and exit --------------------------------------------------------------

void TForm1::HTMLFile1Click() {
    if (!Form4)
        return;
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}

void TForm1::About1Click() { ToolButton12Click(); }

void TForm1::ToolButton12Click() {
    if (!Form3)
        return;
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

void TForm1::Exit1Click() { ToolButton13Click(); }

void TForm1::ToolButton13Click() { close(); }

} // namespace editor
