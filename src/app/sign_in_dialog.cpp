#include "app/sign_in_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/version.h"

namespace tarnwick {

std::optional<SignIn> AskSignIn(const std::string& origin) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QString::fromUtf16(ProgramCaption));
    auto* form = new QFormLayout(&dialog);
    form->addRow(
        new QLabel(QString::fromStdString(origin) +
                   QStringLiteral(" asks for a sign-in. It is kept for this crawl only.")));
    auto* user = new QLineEdit;
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("User:"), user);
    form->addRow(QStringLiteral("Password:"), password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted || user->text().isEmpty()) return std::nullopt;
    return SignIn{user->text().toStdString(), password->text().toStdString()};
}

}  // namespace tarnwick
