#include "ui/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace kerfline::ui {

namespace {

// "description|pattern|description|pattern" as Qt writes filters: "description (pattern);;…".
QString QtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        filters << (description.contains('(') ? description
                                              : description + " (" + parts[i + 1] + ")");
    }
    return filters.join(";;");
}

QString StartPath(const ListDialogSetup& setup) {
    const QString folder = QString::fromStdString(setup.initial_folder);
    if (setup.initial_name.empty()) {
        return folder;
    }
    return QDir(folder).filePath(QString::fromStdString(setup.initial_name));
}

} // namespace

std::string ChooseFileToOpen(QWidget* parent, const ListDialogSetup& setup) {
    QFileDialog opener(parent, QString::fromStdString(setup.title), StartPath(setup),
                       QtFilter(setup.filter));
    opener.setAcceptMode(QFileDialog::AcceptOpen);
    opener.setFileMode(QFileDialog::ExistingFile);
    // A name typed without its extension finds the list file.
    opener.setDefaultSuffix(QString::fromStdString(setup.default_extension));
    if (opener.exec() != QDialog::Accepted || opener.selectedFiles().isEmpty()) {
        return {};
    }
    return opener.selectedFiles().front().toStdString();
}

std::string ChooseFileToSave(QWidget* parent, const ListDialogSetup& setup) {
    QFileDialog saver(parent, QString::fromStdString(setup.title), StartPath(setup),
                      QtFilter(setup.filter));
    saver.setAcceptMode(QFileDialog::AcceptSave);
    saver.setDefaultSuffix(QString::fromStdString(setup.default_extension));
    if (saver.exec() != QDialog::Accepted || saver.selectedFiles().isEmpty()) {
        return {};
    }
    return saver.selectedFiles().front().toStdString();
}

} // namespace kerfline::ui
