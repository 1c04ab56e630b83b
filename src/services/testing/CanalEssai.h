// Test helpers of the pipe channels' main-thread side (only tests and
// benchmarks include them): subscribers that keep what they hear, and a
// pump of the main loop until a condition holds.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "core/application/BouclePrincipale.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/testing/PompeBoucleEssai.h"
#include "services/communication/InterfacesServiceCommunication.h"

namespace ks::test {

// Runs the main loop until ACondition holds; false after 30 s (woken every 100 ms).
inline bool PomperBoucleJusqua(const std::function<bool()>& ACondition) {
  return PomperBoucleEssaiJusqua(ACondition, 30000, 100);
}

// AJournal without the trace lines.
inline QStringList SansTracesEssai(const QStringList& AJournal) {
  QStringList lignes;
  for (const QString& ligne : AJournal)
    if (!ligne.startsWith(QStringLiteral("Trace "))) lignes << ligne;
  return lignes;
}

// A subscriber of a communication service: one line per report heard
// ("Demarrage", "Ouverture", "Fermeture", "Envoi 7", "Reception 3",
// "Diffusion 3" (the canal), "Trace ...", "Erreur ...", "Arret"); AuRapport runs after each.
class TAbonneCommunicationEssai : public TObjetInterfacable, public virtual IAbonneServiceCommunication {
  KS_CLASSE(TAbonneCommunicationEssai, TObjetInterfacable)
  KS_INTERFACES(IAbonneServiceCommunication, IInvokable)
 public:
  TAbonneCommunicationEssai() : TObjetInterfacable(true) {}

  void SurDemarrage() override { Noter(QStringLiteral("Demarrage")); }
  void SurOuvertureCanal(int64_t) override { Noter(QStringLiteral("Ouverture")); }
  void SurFermetureCanal(int64_t) override { Noter(QStringLiteral("Fermeture")); }
  void SurEnvoiDonnees(int64_t, int32_t ANumeroAppel) override { Noter(QStringLiteral("Envoi %1").arg(ANumeroAppel)); }
  void SurReceptionDonnees(int64_t, TByteDynArray& ADonnees) override {
    Noter(QStringLiteral("Reception %1").arg(ADonnees.size()));
  }
  void SurDiffusionParametre(int64_t ACanal, IInterface* AParametre) override {
    Parametre = Ptr<IInterface>(AParametre);
    Noter(QStringLiteral("Diffusion %1").arg(ACanal));
  }
  void SurTrace(const QString& AMessage) override { Noter(QStringLiteral("Trace ") + AMessage); }
  void SurErreur(int64_t, const QString& AMessage) override { Noter(QStringLiteral("Erreur ") + AMessage); }
  void SurArret() override { Noter(QStringLiteral("Arret")); }

  QStringList Journal;
  Ptr<IInterface> Parametre;
  std::function<void(const QString&)> AuRapport;

 private:
  void Noter(const QString& ALigne) {
    Journal << ALigne;
    if (AuRapport) AuRapport(ALigne);
  }
};

// A user's subscriber of a local party: one line per notification
// ("Connexion", "Deconnexion", "Trace ...", "Erreur ..." with "(aucun) " when no
// party is named, "Debut 3", "Fin 3"); AuDebut and AuFin run on a call's wait.
class TAbonneInterlocuteurEssai : public TObjetInterfacable,
                                  public virtual IAbonneInterlocuteurServiceCommunication {
  KS_CLASSE(TAbonneInterlocuteurEssai, TObjetInterfacable)
  KS_INTERFACES(IAbonneInterlocuteurServiceCommunication, IInvokable)
 public:
  TAbonneInterlocuteurEssai() : TObjetInterfacable(true) {}

  void SurConnexion(IInterlocuteur*) override { Journal << QStringLiteral("Connexion"); }
  void SurDeconnexion(IInterlocuteur*) override { Journal << QStringLiteral("Deconnexion"); }
  void SurTrace(const QString& AMessage) override { Journal << QStringLiteral("Trace ") + AMessage; }
  void SurErreur(IInterlocuteur* AInterlocuteur, const QString& AMessage) override {
    Journal << QStringLiteral("Erreur ") + (AInterlocuteur ? QString() : QStringLiteral("(aucun) ")) + AMessage;
  }
  void SurDebutAttenteAppelSynchrone(IInterlocuteur* AInterlocuteur, int32_t ANumeroAppel) override {
    Journal << QStringLiteral("Debut %1").arg(ANumeroAppel);
    if (AuDebut) AuDebut(AInterlocuteur, ANumeroAppel);
  }
  void SurFinAttenteAppelSynchrone(IInterlocuteur* AInterlocuteur, int32_t ANumeroAppel) override {
    Journal << QStringLiteral("Fin %1").arg(ANumeroAppel);
    if (AuFin) AuFin(AInterlocuteur, ANumeroAppel);
  }

  int Compter(const QString& ALigne) const { return int(Journal.count(ALigne)); }

  QStringList Journal;
  std::function<void(IInterlocuteur*, int32_t)> AuDebut;
  std::function<void(IInterlocuteur*, int32_t)> AuFin;
};

}  // namespace ks::test
