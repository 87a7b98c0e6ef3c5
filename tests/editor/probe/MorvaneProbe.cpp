// A test-only input plugin loaded into a running Morvane (QT_QPA_GENERIC_PLUGINS): it reports
// what the user would see on standard output, answers a message box with OK as a user would, and
// then presses Ctrl+E in the main window.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

namespace {

void say(const QString& line) {
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class Probe : public QObject {
public:
    Probe() { QTimer::singleShot(0, this, &Probe::look); }

private:
    void look() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            say(QStringLiteral("box: ") + box->windowTitle() + QStringLiteral(" | ") + box->text());
            box->button(QMessageBox::Ok)->click();
            QTimer::singleShot(0, this, &Probe::look);
            return;
        }
        QWidget* main = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Morvane 1.6"))
                main = w;
        // A user types into the window once it is the active one.
        if (!main || !main->isActiveWindow()) {
            QTimer::singleShot(10, this, &Probe::look);
            return;
        }
        say(QStringLiteral("window: ") + main->windowTitle());
        const QAbstractItemModel* model =
            main->findChild<QAbstractItemView*>(QStringLiteral("playlistView"))->model();
        for (int i = 0; i < model->rowCount(); ++i)
            say(QStringLiteral("row: ") + model->data(model->index(i, 0)).toString());
        // The About window comes up over it; Ctrl+E pressed there ends the whole program.
        for (QToolButton* button : main->findChildren<QToolButton*>())
            if (button->text() == QStringLiteral("&About"))
                button->click();
        main_ = main;
        QTimer::singleShot(0, this, &Probe::pressCtrlEInAnotherWindow);
    }

    void pressCtrlEInAnotherWindow() {
        QWidget* active = QApplication::activeWindow();
        if (!active || active == main_ || !active->isVisible() ||
            qobject_cast<QMessageBox*>(active)) {
            QTimer::singleShot(10, this, &Probe::pressCtrlEInAnotherWindow);
            return;
        }
        say(QStringLiteral("Ctrl+E in another window"));
        QTest::keyClick(active, Qt::Key_E, Qt::ControlModifier);
    }

    QWidget* main_ = nullptr;
};

class MorvaneProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "MorvaneProbe.json")
public:
    QObject* create(const QString&, const QString&) override { return new Probe; }
};

} // namespace

#include "MorvaneProbe.moc"
