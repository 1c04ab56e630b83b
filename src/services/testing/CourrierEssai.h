// What the tests of the people's services share: logins and passwords
// enciphered from their clear text, and the journal of a deletion's cascade:
// the fakes of the services not served yet write each call to it (the call
// whose text starts with Panne raises instead), and a hook writes there the
// changes the real sent letters' and SMS' services make to their rows (the
// one whose text starts with Panne refused by the table).
//
// Threads: the test's. Ownership: a fake or a hook borrows its journal; the
// table frees its hooks.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

#include "core/objects/Exception.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/xi/Xi.h"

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

// The changes of the rows of a table the real services make (the sent
// letters, the sent SMS), each written to the journal as "<name>~<number>"
// before it is made; the one whose text starts with the journal's Panne is
// refused by the table (EExceptionModificationImpossible) instead. Attach
// it with ATable->NouveauHook<THookCascadeEssai>(name, &journal).
class THookCascadeEssai : public THookXi {
  KS_CLASSE(THookCascadeEssai, THookXi)
 public:
  THookCascadeEssai(TCustomXi* ATable, QString ANom, TJournalCascade* AJournal)
      : THookXi(ATable), FNom(std::move(ANom)), J(AJournal) {}
  bool AvantModification(uint32_t ANumero, const void*, const void*) override {
    const QString appel = FNom + QLatin1Char('~') + QString::number(ANumero);
    J->Appels.push_back(appel);
    return J->Panne.isEmpty() || !appel.startsWith(J->Panne);
  }
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}

 private:
  QString FNom;
  TJournalCascade* J;
};

}  // namespace ks::test
