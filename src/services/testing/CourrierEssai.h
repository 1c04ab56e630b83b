// What the tests of the people's services share: logins and passwords
// enciphered from their clear text, and the sent letters' and SMS' services
// of a deletion's cascade as fakes that write each call to one journal (the
// call whose text starts with Panne raises instead).
//
// Threads: the test's. Ownership: a fake borrows its journal.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/serialisation/ValeursChiffrees.h"
#include "model/testing/ServiceKS_LettreEnvoyee_Refus.h"
#include "model/testing/ServiceKS_SMSEnvoye_Refus.h"

namespace ks::test {

inline TypeLoginChiffre Login(const QString& AClair) {
  TypeLoginChiffre l;
  l.SetValeurEnClair(AClair);
  return l;
}
inline TypeMotDePasseChiffre MotDePasse(const QString& AClair) {
  TypeMotDePasseChiffre m;
  m.SetValeurEnClair(AClair);
  return m;
}

struct TJournalCascade {
  QStringList Appels;
  QString Panne;
  void Noter(const QString& AAppel) {
    Appels.push_back(AAppel);
    if (!Panne.isEmpty() && AAppel.startsWith(Panne)) throw Exception(QStringLiteral("panne ") + AAppel);
  }
};

// "lettres <kind> <number>" for each person the sent letters forget.
class TLettresEssai : public TObjetInterfacable, public TRefusEssai<IServiceLettreEnvoyee> {
  KS_CLASSE(TLettresEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceLettreEnvoyee)
 public:
  explicit TLettresEssai(TJournalCascade* AJournal) : TObjetInterfacable(true), J(AJournal) {}
  void GererSuppressionCibleOuDestinataire(TypeGenreIndividu AGenre, uint32_t ANumero) override {
    J->Noter(QStringLiteral("lettres %1 %2").arg(int(AGenre)).arg(ANumero));
  }
  TJournalCascade* J;
};

// "sms <kind> <number>" for each person the sent SMS forget.
class TSMSEssai : public TObjetInterfacable, public TRefusEssai<IServiceSMSEnvoye> {
  KS_CLASSE(TSMSEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceSMSEnvoye)
 public:
  explicit TSMSEssai(TJournalCascade* AJournal) : TObjetInterfacable(true), J(AJournal) {}
  void GererSuppressionCibleOuDestinataire(TypeGenreIndividu AGenre, uint32_t ANumero) override {
    J->Noter(QStringLiteral("sms %1 %2").arg(int(AGenre)).arg(ANumero));
  }
  TJournalCascade* J;
};

}  // namespace ks::test
