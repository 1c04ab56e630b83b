/*
 * Turns each error result of a persisted base into text and hands that text to up to three places:
 * the traces kept in memory, the event journals, and a log file named on the command line. Creer
 * ties a collector to both bases; from then on the listener method forwards into
 * SignalerErreurBase, which callers may also use directly. The traces grow until RecupererTraces
 * takes them.
 */
#include "model/serveur/DebugNetBase.h"

#include <QFile>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/LigneDeCommande.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/diagnostics/Journaux.h"
#include "database/base/BaseXi.h"
#include "database/netbase/NetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE(DebugNetBase, ErreurBaseDeDonnees, "Erreur Base de données")

namespace {

// Appends ATexte and a line break to AChemin, created owner-only.
void AjouterAuFichierErreursBase(const QString& AChemin, const QString& ATexte) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Append,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return;
  fichier.write((ATexte + QStringLiteral("\r\n")).toUtf8());
  fichier.flush();
}

}  // namespace

TDebugNetBase* TDebugNetBase::Creer(TBaseXi& ABaseXi, TNetBase& ANetBase, bool AAfficher) {
  auto* debug = new TDebugNetBase(AAfficher);
  // The in-memory base becomes the owner before the listener is set, so the pointer handed to
  // ANetBase below already belongs to an object with a settled lifetime.
  ABaseXi.AjouterCompagnon(TDebugNetBase::Class(), debug, true);
  ANetBase.SetEcouteurErreurs(Methode<&TDebugNetBase::SurErreurNetBase>(debug));
  return debug;
}

TDebugNetBase* TDebugNetBase::De(TBaseXi* ABaseXi) {
  return ABaseXi ? dynamic_cast<TDebugNetBase*>(ABaseXi->GetCompagnon(TDebugNetBase::Class())) : nullptr;
}

void TDebugNetBase::SurErreurNetBase(TNetBase*, IResultat* AResultat) { SignalerErreurBase(AResultat); }

void TDebugNetBase::SignalerErreurBase(IResultat* AResultat) {
  const QString texte = TexteCompletResultat(AResultat);
  if (texte.isEmpty()) return;
  // The break goes before each text but the first: "a" then "b" gives "a\r\nb", with no trailing
  // break, unlike the log file.
  FTraces += FTraces.isEmpty() ? texte : QStringLiteral("\r\n") + texte;
  if (FAfficher) {
    Ptr<IJournauxEvenements> journaux;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux) && journaux)
      journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(),
                                        DebugNetBase_RS_ErreurBaseDeDonnees(), texte, 1);
  }
  QString fichier;
  if (TLigneDeCommande::ValeurParam(QStringLiteral("logerreurbase"), fichier) && !fichier.isEmpty())
    AjouterAuFichierErreursBase(fichier, texte);
}

QString TDebugNetBase::RecupererTraces() { return std::exchange(FTraces, QString()); }

KS_CLASSE_DEFINIE(TDebugNetBase)

}  // namespace ks
