// A table test of a planning set's setters: for each setter, what it records
// (number and argument names, nothing for a value kept for the clients) and
// what it announces ("<class>/ApresModification/<key>", or nothing), that
// the same value again does nothing, and that a rollback gives back the
// rollback image of before. Only tests include it.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <span>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "model/testing/ParametresKSEssai.h"

namespace ks::test {

struct CasSetterKS {
  std::function<void(TParametresBase&)> Appel;
  int64_t Numero;      // -1: not recorded
  QStringList Noms;    // the recorded parameters' names
  const char* Cle;     // nullptr: no event
};

// The rollback image of ASet.
inline QByteArray ImageRollbackKS(TParametresBase& ASet) {
  Banc<TBinaryFormatter> banc;
  TFSRollbackTransaction::Class().SerialiserObjet(ASet.AsIInterface(), banc.formateur);
  return QByteArray(reinterpret_cast<const char*>(banc.flux->Memory()), qsizetype(banc.flux->Size()));
}

inline void VerifierSettersKS(TypeParametresKS ASlot, std::span<const CasSetterKS> ACas) {
  const QString classe = NomClasseParametresKS(ASlot);
  for (std::size_t i = 0; i < ACas.size(); ++i) {
    const CasSetterKS& c = ACas[i];
    SCOPED_TRACE(i);
    CoteParametresKS cote;
    cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    TParametresBase& set = *cote.base->Parametres(ASlot);
    ASSERT_EQ(set.ClassName(), classe);
    const QByteArray avant = ImageRollbackKS(set);

    Ptr<ITransactionBase> t;
    cote.transactions->CreerTransaction(false, t);
    c.Appel(set);
    const auto& modifications = cote.Modifications(ASlot);
    if (c.Numero >= 0) {
      ASSERT_EQ(modifications.size(), 1u);
      EXPECT_EQ(modifications[0].Numero, uint32_t(c.Numero));
      EXPECT_EQ(modifications[0].Noms, c.Noms);
    } else {
      EXPECT_TRUE(modifications.empty());
    }
    EXPECT_EQ(cote.evenements.Recus,
              c.Cle ? QStringList{classe + QStringLiteral("/ApresModification/") + c.Cle} : QStringList());
    EXPECT_NE(ImageRollbackKS(set), avant) << "the value changed";
    c.Appel(set);
    EXPECT_EQ(modifications.size(), c.Numero >= 0 ? 1u : 0u) << "the same value again records nothing";
    EXPECT_EQ(cote.evenements.Recus.size(), c.Cle ? 1 : 0) << "nor announces anything";

    EXPECT_TRUE(t->GetInfoSupplementaire(set.NomInfoRollback()));
    t->Rollback();
    EXPECT_EQ(ImageRollbackKS(set), avant);
  }
}

}  // namespace ks::test
