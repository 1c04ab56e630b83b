#include "core/objects/ClasseFinalisable.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include "core/Core.h"
#include "core/objects/Exception.h"
#include "core/objects/MetaInfo.h"

namespace ks {
namespace {

QStringList ordre;

class TFinA : public TClasseFinalisable {
  KS_CLASSE(TFinA, TClasseFinalisable)
 public:
  static void Finaliser() { ordre << "A"; }
};

class TFinTardive : public TClasseFinalisable {
  KS_CLASSE(TFinTardive, TClasseFinalisable)
 public:
  static void Finaliser() { ordre << "Tardive"; }
};

class TFinB : public TClasseFinalisable {
  KS_CLASSE(TFinB, TClasseFinalisable)
 public:
  // Registers another holder while the pass runs.
  static void Finaliser() {
    ordre << "B";
    EnregistrerFinalisation(TFinTardive::Class());
  }
};

class TFinEnErreur : public TClasseFinalisable {
  KS_CLASSE(TFinEnErreur, TClasseFinalisable)
 public:
  static void Finaliser() {
    ordre << "Erreur";
    throw Exception("finaliser failed");
  }
};

class TFinHerite : public TFinA {
  KS_CLASSE(TFinHerite, TFinA)
};

TEST(ClasseFinalisable, PasseEnOrdreInverseAvecLesInscriptionsTardivesEtSansErreur) {
  // The pass takes the whole process list: end the core first, start it again after.
  FinaliserCore();
  ASSERT_EQ(TClasseFinalisable::NombreEnregistres(), 0);
  ordre.clear();
  TClasseFinalisable::EnregistrerFinalisation(TFinA::Class());
  TClasseFinalisable::EnregistrerFinalisation(TFinEnErreur::Class());
  TClasseFinalisable::EnregistrerFinalisation(TFinB::Class());
  TClasseFinalisable::EnregistrerFinalisation(TFinHerite::Class());

  TClasseFinalisable::ExecuterFinalisations();

  EXPECT_EQ(ordre, (QStringList{"A", "B", "Tardive", "Erreur", "A"}));
  EXPECT_EQ(TClasseFinalisable::NombreEnregistres(), 0);
  InitialiserCore();
}

class TFinBoguee : public TClasseFinalisable {
  KS_CLASSE(TFinBoguee, TClasseFinalisable)
 public:
  static void Finaliser() {
    ordre << "Boguee";
    throw std::logic_error("not an Exception");
  }
};

TEST(ClasseFinalisable, UneErreurDeProgrammationTraverseLaPasseSansPerdreLesSuivants) {
  FinaliserCore();
  ordre.clear();
  TClasseFinalisable::EnregistrerFinalisation(TFinA::Class());
  TClasseFinalisable::EnregistrerFinalisation(TFinBoguee::Class());

  EXPECT_THROW(TClasseFinalisable::ExecuterFinalisations(), std::logic_error);
  EXPECT_EQ(ordre, QStringList{"Boguee"});
  EXPECT_EQ(TClasseFinalisable::NombreEnregistres(), 1) << "the holders not reached stay registered";
  TClasseFinalisable::ExecuterFinalisations();
  EXPECT_EQ(ordre, (QStringList{"Boguee", "A"}));
  InitialiserCore();
}

class TFinSansFin : public TClasseFinalisable {
  KS_CLASSE(TFinSansFin, TClasseFinalisable)
 public:
  static void Finaliser() {
    ++appels;
    if (encore) EnregistrerFinalisation(Class());
  }
  static inline int appels = 0;
  static inline bool encore = true;
};

TEST(ClasseFinalisable, UneReinscriptionSansFinEstBornee) {
  TFinSansFin::appels = 0;
  TFinSansFin::encore = true;
  FinaliserCore();
  TClasseFinalisable::EnregistrerFinalisation(TFinSansFin::Class());
  TClasseFinalisable::ExecuterFinalisations();
  EXPECT_EQ(TFinSansFin::appels, 101) << "the pass stops once re-registrations pass 100";
  EXPECT_EQ(TClasseFinalisable::NombreEnregistres(), 1);
  TFinSansFin::encore = false;
  TClasseFinalisable::ExecuterFinalisations();
  EXPECT_EQ(TClasseFinalisable::NombreEnregistres(), 0);
  InitialiserCore();
}

}  // namespace
}  // namespace ks
