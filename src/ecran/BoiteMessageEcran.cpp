/*
 * Shows a modal message box and returns the answer as a cReponse code. AfficherBoiteMessageEcran
 * picks the thread; MontrerBoite builds the QMessageBox there from the style bits and runs it.
 * Each button carries its code as a property, so the answer is read straight from the button
 * clicked.
 */
#include "ecran/BoiteMessageEcran.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include "core/application/UtilitairesProcessus.h"

namespace ks {

namespace {

int32_t MontrerBoite(const QString& ATitre, const QString& ATexte, uint32_t AStyle, const TypeNomsBoutons& ABoutons) {
  QMessageBox boite;
  boite.setWindowTitle(ATitre);
  boite.setText(QString(ATexte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // With Qt's automatic format, a message holding tags could be taken for rich text.
  boite.setTextFormat(Qt::PlainText);
  if (AStyle & cBoiteIconeErreur)
    boite.setIcon(QMessageBox::Critical);
  else if (AStyle & cBoiteIconeQuestion)
    boite.setIcon(QMessageBox::Question);
  struct TBouton {
    int32_t Reponse;
    QMessageBox::StandardButton Standard;
  };
  std::vector<TBouton> boutons;
  switch (AStyle & 0x0F) {
    case cBoiteOuiNonAnnuler:
      boutons = {{cReponseOui, QMessageBox::Yes}, {cReponseNon, QMessageBox::No}, {cReponseAnnuler, QMessageBox::Cancel}};
      break;
    case cBoiteOuiNon:
      boutons = {{cReponseOui, QMessageBox::Yes}, {cReponseNon, QMessageBox::No}};
      break;
    default:
      boutons = {{cReponseOK, QMessageBox::Ok}};
      break;
  }
  QAbstractButton* echappement = nullptr;
  for (const TBouton& b : boutons) {
    QPushButton* bouton = boite.addButton(b.Standard);
    // Noms is indexed by the answer code less one; an empty name keeps Qt's own caption.
    const QString& nom = ABoutons.Noms[size_t(b.Reponse - 1)];
    if (!nom.isEmpty()) bouton->setText(nom);
    bouton->setProperty("reponse", b.Reponse);
    if (b.Reponse == cReponseNon || (!echappement && b.Reponse == cReponseOK)) echappement = bouton;
  }
  boite.setEscapeButton(echappement);
  boite.exec();
  QAbstractButton* clique = boite.clickedButton();
  // No button recorded: the box counts as put away, with the same answer as Escape.
  if (!clique) return echappement ? echappement->property("reponse").toInt() : cReponseNon;
  return clique->property("reponse").toInt();
}

}  // namespace

int32_t AfficherBoiteMessageEcran(const QString& ATitre, const QString& ATexte, uint32_t AStyle,
                                  const TypeNomsBoutons& ABoutons) {
  QCoreApplication* application = QCoreApplication::instance();
  // A null instance or a plain QCoreApplication fails this cast: widgets need a QApplication.
  if (!qobject_cast<QApplication*>(application)) return cReponseNon;
  if (QThread::currentThread() == application->thread()) return MontrerBoite(ATitre, ATexte, AStyle, ABoutons);
  // Shown by the main thread while this one waits.
  int32_t reponse = cReponseNon;
  // The call returns once the lambda has run, so its references stay valid. On the main thread
  // itself it would deadlock, hence the direct call above.
  QMetaObject::invokeMethod(
      application, [&] { reponse = MontrerBoite(ATitre, ATexte, AStyle, ABoutons); }, Qt::BlockingQueuedConnection);
  return reponse;
}

}  // namespace ks
