// A base for the grading services' tests: a grading calendar of two periods
// T1 and T2 given to the classes C1 and C2 (T2 closed for C2), a class Vide
// without periods, a TD of C1, a teacher, the subject Maths, two kinds of
// assessment, two students; every grading right granted. The base's real
// services are in its proxy list.
//
// Threads: the test's. Ownership: the stand owns the base.
#pragma once

#include <initializer_list>

#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks::test {

// What every grading test base builds its rows with: the stand, its base
// and the grading calendar the periods are made in.
struct TBaseNotationEssai {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Calendrier = 0;

  void Connecter(std::initializer_list<Droit> ADroits) {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De(ADroits));
  }
  uint32_t Periode(const char* ALibelle, double ADebut, double AFin) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiPeriodeNotation(), [&](TypePeriodeNotation& p) {
      p.Libelle = ALibelle;
      p.NumeroCalendrierNotation = Calendrier;
      p.DateDebut = ADebut;
      p.DateFin = AFin;
    });
  }
  void DonnerPeriode(uint32_t AClasse, uint32_t APeriode, bool ACloturee) {
    TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePeriodeNotation(),
                                    [&](TypeRelationRessourcePeriodeNotation& r) {
                                      r.NumeroRessource = AClasse;
                                      r.NumeroPeriodeNotation = APeriode;
                                      r.NumeroCalendrierNotation = Calendrier;
                                      r.EstCloture = ACloturee;
                                    });
  }
  uint32_t Ressource(TypeGenreRessource AGenre, const char* ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  void Relier(uint32_t AConteneur, uint32_t AComposante) {
    TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessources(), [&](TypeRelationRessources& r) {
      r.GenreRessource1 = B.XiRessource()->Genre(AConteneur);
      r.NumeroRessource1 = AConteneur;
      r.GenreRessource2 = B.XiRessource()->Genre(AComposante);
      r.NumeroRessource2 = AComposante;
    });
  }
  uint32_t Genre(const char* ALibelle) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiGenreNotation(), [&](TypeGenreNotation& g) { g.Libelle = ALibelle; });
  }
};

struct TStandNotationEssai : TBaseNotationEssai {
  uint32_t Maths = 0, T1 = 0, T2 = 0;
  uint32_t C1 = 0, C2 = 0, Vide = 0, TD1 = 0, Prof = 0, Ecrit = 0, Oral = 0, Eleve1 = 0, Eleve2 = 0;

  TStandNotationEssai() {
    ToutAccorder();
    Maths = TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Calendrier = TBaseKSTest::CreerDepuisDefauts(B.XiCalendrierNotation(),
                                                 [](TypeCalendrierNotation& c) { c.Libelle = "Semestres"; });
    T1 = Periode("T1", 45000, 45100);
    T2 = Periode("T2", 45101, 45200);
    C1 = Ressource(TypeGenreRessource::Classe, "C1");
    C2 = Ressource(TypeGenreRessource::Classe, "C2");
    Vide = Ressource(TypeGenreRessource::Classe, "Vide");
    for (const uint32_t c : {C1, C2})
      for (const uint32_t p : {T1, T2}) DonnerPeriode(c, p, c == C2 && p == T2);
    TD1 = Ressource(TypeGenreRessource::TD, "TD1");
    const uint32_t partition = TBaseKSTest::CreerDepuisDefauts(B.XiPartition(), [&](TypePartition& p) {
      p.NumeroClasse = C1;
      p.Nom = "P";
    });
    TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& l) {
      l.NumeroRessource = TD1;
      l.NumeroPartition = partition;
    });
    Relier(C1, TD1);
    Prof = Ressource(TypeGenreRessource::Professeur, "Durand");
    Ecrit = Genre("Ecrit");
    Oral = Genre("Oral");
    Eleve1 = TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = "Petit"; });
    Eleve2 = TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = "Grand"; });
  }

  // What AAppel, run as a remote call's body, raised: the class of the
  // result (of a bulk result, of its first failure, down to the first that
  // holds no other; "TErreur: <message>" for a plain error), "<class>: <message>"
  // for another exception; empty when it went through.
  template <class F>
  QString Refus(F&& AAppel) {
    try {
      Stand.AppelDistant(AAppel);
    } catch (const EResultat& e) {
      Ptr<IResultat> r = e.ResultatPorte();
      while (r && r->NbResultats() > 0) r = r->GetResultats()[0];
      const TObject* objet = dynamic_cast<const TObject*>(r.get());
      // A bulk result keeps another exception as a plain error with its message.
      if (objet && objet->ClassName() == QLatin1String("TErreur")) return QStringLiteral("TErreur: ") + r->GetMessage();
      return objet ? objet->ClassName() : r ? r->GetMessage() : QString();
    } catch (const Exception& e) {
      return e.ClassName() + QStringLiteral(": ") + e.Message();
    }
    return {};
  }

  void ToutAccorder() {
    Connecter({Droit::GererServiceNotation, Droit::GererSousServiceNotation, Droit::ModifierCalculMoyenne,
               Droit::GererDevoirNotation, Droit::GererNotesNotation, Droit::GererCalendrierNotation});
  }
};

}  // namespace ks::test
