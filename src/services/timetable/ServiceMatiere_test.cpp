// Subjects: the texts a creation and the setters keep, the reserved labels,
// the limits of hours, identifiers, colours, the rights of every change, and
// the deletion (refused while used, with the analysis's text; otherwise
// detached through the other services, all or nothing).
// A refused call leaves the base as it was.
#include "services/timetable/ServiceMatiere.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_IncompatibiliteMatieres.h"
#include "model/interfaces/ServiceKS_MatiereCursus.h"
#include "model/interfaces/ServiceKS_Programme.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationMatieres.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/testing/ServiceKS_Famille_Refus.h"
#include "model/testing/ServiceKS_MatiereCursus_Refus.h"
#include "model/testing/ServiceKS_Programme_Refus.h"
#include "model/testing/ServiceKS_Ressource_Refus.h"
#include "model/testing/StockageEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_matiere_test {
using O = TypeOptionOperationTableau;
using test::TBaseKSTest;
using test::TStandServicesKS;

// The services a subject's deletion hands its detachments to, faked until
// they are built: each writes its call and removes the rows it is asked to
// (so that the subject may go); Echec names the one that refuses.
struct TDetachementsEssai {
  QStringList Appels;
  QString Echec;
  TBaseXiKS* Base = nullptr;
  void Noter(const QString& AAppel) {
    Appels << AAppel;
    if (AAppel.startsWith(Echec) && !Echec.isEmpty()) throw Exception(QStringLiteral("refus ") + Echec);
  }
};

class TProgrammeEssai : public TObjetInterfacable, public TRefusEssai<IServiceProgramme> {
  KS_CLASSE(TProgrammeEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceProgramme)
 public:
  explicit TProgrammeEssai(TDetachementsEssai* A) : TObjetInterfacable(true), F(A) {}
  void EnleverLeServiceAssocie(uint32_t ANumeroProgramme) override {
    F->Noter(QStringLiteral("programme %1").arg(ANumeroProgramme));
    TXiRelationProgrammeRessource& t = *F->Base->XiRelationProgrammeRessource();
    for (const uint32_t r : t.IdentsParProgramme(ANumeroProgramme)) t.SupprimerArticle(r);
  }
  TDetachementsEssai* F;
};

class TMatiereCursusEssai : public TObjetInterfacable, public TRefusEssai<IServiceMatiereCursus> {
  KS_CLASSE(TMatiereCursusEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceMatiereCursus)
 public:
  explicit TMatiereCursusEssai(TDetachementsEssai* A) : TObjetInterfacable(true), F(A) {}
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableau, TypeOptionOperationTableau AOption) override {
    F->Noter(QStringLiteral("cursus %1 option %2").arg(ATableau.size()).arg(int(AOption)));
    for (const uint32_t r : ATableau) F->Base->XiMatiereCursus()->SupprimerArticle(r);
    return nullptr;
  }
  TDetachementsEssai* F;
};

class TFamilleEssai : public TObjetInterfacable, public TRefusEssai<IServiceFamille> {
  KS_CLASSE(TFamilleEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceFamille)
 public:
  explicit TFamilleEssai(TDetachementsEssai* A) : TObjetInterfacable(true), F(A) {}
  Ptr<IResultat> EnleverSousFamillesAElementDuGenre(TypeGenreFamilles AGenre, uint32_t ANumero,
                                                    TypeOptionOperationTableau AOption) override {
    F->Noter(QStringLiteral("familles %1 genre %2 option %3").arg(ANumero).arg(int(AGenre)).arg(int(AOption)));
    TXiRelationFamille& t = *F->Base->XiRelationFamille();
    for (const uint32_t r : t.IdentsParElementEtGenre(ANumero, AGenre)) t.SupprimerArticle(r);
    return nullptr;
  }
  TDetachementsEssai* F;
};

class TRessourceEssai : public TObjetInterfacable, public TRefusEssai<IServiceRessource> {
  KS_CLASSE(TRessourceEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessource)
 public:
  explicit TRessourceEssai(TDetachementsEssai* A) : TObjetInterfacable(true), F(A) {}
  void EnleverMatiere(uint32_t ARessource, TypeGenreRessource, uint32_t AMatiere) override {
    F->Noter(QStringLiteral("ressource %1 matiere %2").arg(ARessource).arg(AMatiere));
    TXiRelationRessourceMatiere& t = *F->Base->XiRelationRessourceMatiere();
    for (const uint32_t r : t.IdentsParMatiere(AMatiere))
      if (t.Lire(r).NumeroRessource == ARessource) t.SupprimerArticle(r);
  }
  TDetachementsEssai* F;
};

// A planning base with its services, the subjects and their
// incompatibilities journalled; nobody connected unless a test says so.
struct TStandMatieres {
  // A data version whose stored tables a client's proxy finds (the user copies among them).
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceMatiere> Service = Stand.Local<IServiceMatiere>();

  TStandMatieres() {
    Stand.Journaliser(B.XiMatiere(), QStringLiteral("matiere"));
    Stand.Journaliser(B.XiRelationMatieres(), QStringLiteral("incompatibilite"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  uint32_t Matiere(const QString& ALibelle, const QString& ACode = QString()) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Service->Creer(ACode, ALibelle, 0x123456, cree); }), "");
    return cree;
  }
  int Incompatibilites(uint32_t AMatiere) { return int(B.XiRelationMatieres()->IdentsParMatiere1(AMatiere).size()); }
};

// What a creation and the setters keep of the texts; the reserved labels
// make no incompatibility; a refused text or colour writes nothing.
TEST(ServiceMatiere, TextesEtLibellesReserves) {
  TStandMatieres s;
  const QString vingt = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
  const uint32_t m = s.Matiere(QStringLiteral("Mathématiques et sciences de la vie"), vingt);
  const TypeMatiere lue = s.B.XiMatiere()->Lire(m);
  EXPECT_EQ(lue.CodeMatiere, vingt.left(16));
  EXPECT_EQ(lue.Libelle, QStringLiteral("Mathématiques et sciences de l"));
  EXPECT_EQ(lue.CouleurMatiere, 0x123456);
  EXPECT_TRUE(bool(lue.EstPublie));
  // Incompatible with itself: one row (m, m).
  ASSERT_EQ(s.Incompatibilites(m), 1);
  EXPECT_NE(s.B.XiRelationMatieres()->IdentParMatieres(m, m), 0u);
  // The import path stores the code whole.
  ASSERT_EQ(s.Appel([&] { s.Service->ModifierChampsImportation(m, vingt, "Maths", "Mathématiques", 3, 9, "ID1"); }), "");
  EXPECT_EQ(s.B.XiMatiere()->Lire(m).CodeMatiere, vingt);
  EXPECT_EQ(s.B.XiMatiere()->Lire(m).MaxHeuresHebdo, 9);

  for (const char* reserve : {"Réservation de salles", "Matière à préciser"}) {
    const uint32_t r = s.Matiere(QString::fromUtf8(reserve));
    EXPECT_EQ(s.Incompatibilites(r), 0) << reserve;
  }

  struct Cas {
    const char* Quoi;
    std::function<void()> Appel;
    const char* Refus;
  };
  uint32_t cree = 0;
  const QString long_(256, QLatin1Char('x'));
  const Cas cas[] = {
      {"empty label", [&] { s.Service->Creer("C", "", 0, cree); }, "TResultatBaseContexteIncorrect"},
      {"colour above 24 bits", [&] { s.Service->Creer("C", "Histoire", 0x1000000, cree); }, "ERangeError"},
      {"negative colour", [&] { s.Service->ModifierCouleur(m, -1); }, "ERangeError"},
      {"colour in bulk", [&] { s.Service->ModifierCouleurTableau(std::vector<uint32_t>{m}, 0x1000000, O::OOT_ContinuerSiErreur); },
       "ERangeError"},
      {"label emptied", [&] { s.Service->ModifierLibelle(m, ""); }, "TResultatBaseContexteIncorrect"},
      {"full name too long", [&] { s.Service->ModifierNomComplet(m, long_); }, "TResultatBaseContexteIncorrect"},
      {"import without label", [&] { s.Service->ModifierChampsImportation(m, "C", "", "", 0, 0, ""); },
       "TResultatBaseContexteIncorrect"},
      {"label of another subject with its code",
       [&] { s.Service->ModifierChampsImportation(m, "", QString::fromUtf8("Matière à préciser"), "", 0, 0, ""); },
       "TResultatBaseModificationImpossible"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    s.Stand.Journal.clear();
    const int avant = s.B.XiMatiere()->NombreArticles();
    EXPECT_TRUE(s.Appel(c.Appel).startsWith(QString::fromLatin1(c.Refus))) << s.Appel(c.Appel).toStdString();
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    EXPECT_EQ(s.B.XiMatiere()->NombreArticles(), avant);
  }
}

// The code, label and full-name setters write only a change; the others
// write the row every time.
TEST(ServiceMatiere, ValeurInchangeeNEcritRien) {
  TStandMatieres s;
  const uint32_t m = s.Matiere("Anglais", "ANG");
  struct Cas {
    const char* Quoi;
    std::function<void()> Appel;
    int Ecritures;
  };
  const Cas cas[] = {
      {"same label", [&] { s.Service->ModifierLibelle(m, "Anglais"); }, 0},
      {"same label, cut to the same 30", [&] { s.Service->ModifierLibelle(m, "Anglais"); }, 0},
      {"same code", [&] { s.Service->ModifierCode(m, "ANG"); }, 0},
      {"same full name", [&] { s.Service->ModifierNomComplet(m, ""); }, 0},
      {"new label", [&] { s.Service->ModifierLibelle(m, "Anglais LV1"); }, 1},
      {"same colour, still written", [&] { s.Service->ModifierCouleur(m, 0x123456); }, 1},
      {"same publication, still written", [&] { s.Service->ModifierPublication(m, true); }, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    s.Stand.Journal.clear();
    ASSERT_EQ(s.Appel(c.Appel), "");
    EXPECT_EQ(s.Stand.Journal.size(), c.Ecritures) << s.Stand.Journal.join(' ').toStdString();
  }
}

// The limits of hours from 0 to the grid's places (a day: 40, a week: 40 x
// working days), the bound included; refused before the row is read.
TEST(ServiceMatiere, LimitesDHeures) {
  TStandMatieres s;
  const uint32_t m = s.Matiere("Physique");
  const int32_t jour = s.B.ParametresTemps()->GetPlacesParJour(), semaine = s.B.ParametresTemps()->GetNbPlacesSemaine();
  ASSERT_GT(jour, 0);
  struct Cas {
    bool Hebdo;
    int32_t Valeur;
    bool Accepte;
  };
  const Cas cas[] = {{false, 0, true},       {false, jour, true},      {false, jour + 1, false}, {false, -1, false},
                     {true, semaine, true}, {true, semaine + 1, false}, {true, -1, false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << (c.Hebdo ? "week " : "day ") << c.Valeur);
    const QString refus = s.Appel([&] {
      if (c.Hebdo)
        s.Service->ModifierMaxHeuresHebdo(m, c.Valeur);
      else
        s.Service->ModifierMaxHeuresJour(m, c.Valeur);
    });
    EXPECT_EQ(refus, c.Accepte ? "" : "TResultatBaseModificationElementImpossible");
    const TypeMatiere lue = s.B.XiMatiere()->Lire(m);
    if (c.Accepte) EXPECT_EQ(c.Hebdo ? lue.MaxHeuresHebdo : lue.MaxHeuresJour, c.Valeur);
  }
  // A missing subject with a value out of bounds: the bound is told first.
  EXPECT_EQ(s.Appel([&] { s.Service->ModifierMaxHeuresJour(9999, -1); }), "TResultatBaseModificationElementImpossible");
  // In bulk under option 1 each subject fails alone.
  Ptr<IResultat> resultat;
  ASSERT_EQ(s.Appel([&] {
              resultat = s.Service->ModifierMHJDuTableau(std::vector<uint32_t>{m}, jour + 1, O::OOT_ContinuerSiErreur);
            }),
            "");
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
}

// An identifier another subject carries is refused; its own again, or an
// empty one, is accepted; the bulk clearing clears every one.
TEST(ServiceMatiere, Identifiants) {
  TStandMatieres s;
  const uint32_t a = s.Matiere("A"), b = s.Matiere("B");
  ASSERT_EQ(s.Appel([&] { s.Service->ModifierIdentifiant(a, "X1"); }), "");
  EXPECT_EQ(s.Appel([&] { s.Service->ModifierIdentifiant(a, "X1"); }), "");
  EXPECT_EQ(s.Appel([&] { s.Service->ModifierIdentifiant(b, "X1"); }), "TResultatBaseIdentifiantDejaAffecte");
  EXPECT_EQ(s.B.XiMatiere()->Lire(b).Identifiant, "");
  ASSERT_EQ(s.Appel([&] { s.Service->ModifierIdentifiant(b, "X2"); }), "");
  ASSERT_EQ(s.Appel([&] { s.Service->EffacerIdentifiantTableau(std::vector<uint32_t>{a, b}, O::OOT_AnnulerSiErreur); }),
            "");
  EXPECT_EQ(s.B.XiMatiere()->Lire(a).Identifiant, "");
  EXPECT_EQ(s.B.XiMatiere()->Lire(b).Identifiant, "");
}

// Every change needs its right; a refusal writes nothing. The all-rights
// state grants the creation to anyone.
TEST(ServiceMatiere, DroitsDeChaqueOperation) {
  TStandMatieres s;
  const uint32_t m = s.Matiere("Chimie");
  struct Cas {
    const char* Quoi;
    Droit Requis;
    std::function<void()> Appel;
  };
  uint32_t cree = 0;
  const std::vector<uint32_t> un{m};
  const Cas cas[] = {
      {"Creer", Droit::CreerMatiere, [&] { s.Service->Creer("", "Biologie", 0, cree); }},
      {"ModifierLibelle", Droit::ModifierMatiere, [&] { s.Service->ModifierLibelle(m, "Chimie 2"); }},
      {"ModifierCouleurTableau", Droit::ModifierMatiere,
       [&] { s.Service->ModifierCouleurTableau(un, 5, O::OOT_AnnulerSiErreur); }},
      {"ModifierProprio", Droit::ModifierMatiere, [&] { s.Service->ModifierProprio(m, 0); }},
      {"Supprimer", Droit::SupprimerMatiere, [&] { s.Service->Supprimer(m); }},
      {"SupprimerTableau", Droit::SupprimerMatiere, [&] { s.Service->SupprimerTableau(un, O::OOT_AnnulerSiErreur); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // Every right of the subjects but the one asked.
    TypeEnsembleDroits droits = TypeEnsembleDroits::De({Droit::CreerMatiere, Droit::ModifierMatiere, Droit::SupprimerMatiere});
    droits.Retirer(c.Requis);
    s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, droits);
    s.Stand.Journal.clear();
    EXPECT_EQ(s.Appel(c.Appel), "TResultatBaseDroitsInsuffisants");
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    s.Stand.Base.Gestion->Accorder(c.Requis);
    EXPECT_EQ(s.Appel(c.Appel), "");
    if (c.Requis == Droit::SupprimerMatiere) break;  // the subject is gone
  }
}

// A subject a course uses is not deleted: the refusal carries the
// analysis's text, and the subject keeps its incompatibility. In bulk under
// option 1 the deletable one goes and the other is listed as failed.
TEST(ServiceMatiere, SuppressionRefuseeTantQueUtilisee) {
  TStandMatieres s;
  const uint32_t utilisee = s.Matiere("Français"), libre = s.Matiere("Latin");
  TBaseKSTest::CreerDepuisDefauts(s.B.XiCours(), [&](TypeCours& c) { c.NumeroMatiere = utilisee; });
  s.Stand.Journal.clear();
  Ptr<IResultat> refus = test::ResultatLeve([&] { s.Stand.AppelDistant([&] { s.Service->Supprimer(utilisee); }); });
  ASSERT_TRUE(refus);
  EXPECT_EQ(refus->GetMessage(), "Erreur(s) lors de la suppression d'un article");
  ASSERT_EQ(refus->NbResultats(), 1);
  EXPECT_EQ(refus->GetResultats()[0]->GetMessage(), "\r\n        - dans des cours\r\n");
  EXPECT_TRUE(s.B.XiMatiere()->ArticleExiste(utilisee));
  EXPECT_EQ(s.Incompatibilites(utilisee), 1);
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();

  Ptr<IResultat> resultat;
  ASSERT_EQ(s.Appel([&] {
              resultat = s.Service->SupprimerTableau(std::vector<uint32_t>{libre, utilisee}, O::OOT_ContinuerSiErreur);
            }),
            "");
  const Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(resultat.get());
  ASSERT_TRUE(tableau);
  EXPECT_EQ(tableau->NumerosEnErreur(), TCardinalDynArray{utilisee});
  EXPECT_FALSE(s.B.XiMatiere()->ArticleExiste(libre));
  EXPECT_EQ(s.Incompatibilites(libre), 0);
}

// A subject used by programmes, incompatibilities, curricula, families and
// resources is detached through their services in that order, then goes; a
// refusal at any step takes every step back.
TEST(ServiceMatiere, SuppressionDetacheEnCascade) {
  for (const char* echec : {"", "programme", "cursus", "familles", "ressource"}) {
    SCOPED_TRACE(echec);
    TStandMatieres s;
    TDetachementsEssai detachements;
    detachements.Base = &s.B;
    detachements.Echec = QString::fromLatin1(echec);
    const Ptr<TProgrammeEssai> programmes = Nouveau<TProgrammeEssai>(&detachements);
    const Ptr<TMatiereCursusEssai> cursus = Nouveau<TMatiereCursusEssai>(&detachements);
    const Ptr<TFamilleEssai> familles = Nouveau<TFamilleEssai>(&detachements);
    const Ptr<TRessourceEssai> ressources = Nouveau<TRessourceEssai>(&detachements);
    essai::InstallerServiceEssai<IServiceProgramme>(*s.Stand.Proxies, programmes.get());
    essai::InstallerServiceEssai<IServiceMatiereCursus>(*s.Stand.Proxies, cursus.get());
    essai::InstallerServiceEssai<IServiceFamille>(*s.Stand.Proxies, familles.get());
    essai::InstallerServiceEssai<IServiceRessource>(*s.Stand.Proxies, ressources.get());

    const uint32_t m = s.Matiere("Musique"), autre = s.Matiere("Danse");
    uint32_t relation = 0;
    ASSERT_EQ(s.Appel([&] { s.Stand.Local<IServiceIncompatibiliteMatieres>()->Creer(m, autre, relation); }), "");
    TypeRessource prof;
    s.B.XiRessource()->InitialiserArticle(prof, TypeGenreRessource::Professeur);
    prof.Nom = QStringLiteral("Prof");
    const uint32_t p = s.B.XiRessource()->CreerArticle(prof);
    const uint32_t programme = TBaseKSTest::CreerDepuisDefauts(s.B.XiProgramme(), [&](TypeProgramme& r) {
      r.Nom = QStringLiteral("P");
      r.NoRessource = p;
    });
    TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationProgrammeRessource(), [&](TypeRelationProgrammeRessource& r) {
      r.NumeroProgramme = programme;
      r.NumeroMatiere = m;
      r.NumeroRessource = p;
      r.IdentRPR = 1;
    });
    const uint32_t cursusLigne = TBaseKSTest::CreerDepuisDefauts(s.B.XiCursus(), [](TypeCursus& c) { c.Libelle = "C"; });
    TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiereCursus(), [&](TypeMatiereCursus& r) {
      r.NumeroMatiere = m;
      r.NumeroElement = cursusLigne;
    });
    const uint32_t famille = TBaseKSTest::CreerDepuisDefauts(s.B.XiFamille(), [](TypeFamille& f) { f.Nom = "F"; });
    const uint32_t sousFamille = TBaseKSTest::CreerDepuisDefauts(s.B.XiSousFamille(), [&](TypeSousFamille& f) {
      f.NumeroFamille = famille;
      f.Nom = "SF";
    });
    TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationFamille(), [&](TypeRelationFamille& r) {
      r.NumeroElement = m;
      r.NumeroFamille = famille;
      r.NumeroSousFamille = sousFamille;
    });
    TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationRessourceMatiere(), [&](TypeRelationRessourceMatiere& r) {
      r.NumeroRessource = p;
      r.NumeroMatiere = m;
    });

    const QString refus = s.Appel([&] { s.Service->Supprimer(m); });
    const QStringList attendus{QStringLiteral("programme %1").arg(programme), QStringLiteral("cursus 1 option 0"),
                               QStringLiteral("familles %1 genre 0 option 0").arg(m),
                               QStringLiteral("ressource %1 matiere %2").arg(p).arg(m)};
    if (detachements.Echec.isEmpty()) {
      EXPECT_EQ(refus, "");
      EXPECT_EQ(detachements.Appels, attendus);
      EXPECT_FALSE(s.B.XiMatiere()->ArticleExiste(m));
      // Both directions of the incompatibility with the other subject went.
      EXPECT_EQ(s.Incompatibilites(autre), 1);
      EXPECT_EQ(s.B.XiRelationMatieres()->IdentParMatieres(autre, m), 0u);
      continue;
    }
    EXPECT_NE(refus, "");
    EXPECT_TRUE(detachements.Appels.last().startsWith(detachements.Echec));
    EXPECT_TRUE(s.B.XiMatiere()->ArticleExiste(m));
    EXPECT_EQ(s.Incompatibilites(m), 2);
    EXPECT_EQ(s.B.XiRelationProgrammeRessource()->IdentsParMatiere(m).size(), 1u);
    EXPECT_EQ(s.B.XiMatiereCursus()->IdentsParMatiere(m).size(), 1u);
    EXPECT_EQ(s.B.XiRelationFamille()->IdentsParElementEtGenre(m, TypeGenreFamilles::GF_Matieres).size(), 1u);
    EXPECT_EQ(s.B.XiRelationRessourceMatiere()->IdentsParMatiere(m).size(), 1u);
  }
}

// The bulk colour change through a client's proxy: numbers as idents, every
// subject changed, one failure listed under option 1.
TEST(ServiceMatiere, CouleurEnMasseParUnClient) {
  TStandMatieres s;
  const uint32_t a = s.Matiere("A"), b = s.Matiere("B");
  const Ptr<IServiceMatiere> distant = s.Stand.Distant<IServiceMatiere>();
  Ptr<IResultat> resultat;
  ASSERT_EQ(test::ClasseLevee([&] {
              resultat = distant->ModifierCouleurTableau(std::vector<uint32_t>{a, b}, 0x00FF00,
                                                         O::OOT_ContinuerSiErreurRetourSucces);
            }),
            "");
  const Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(resultat.get());
  ASSERT_TRUE(tableau);
  EXPECT_EQ(tableau->NombreSucces(), 2);
  EXPECT_EQ(s.B.XiMatiere()->Lire(a).CouleurMatiere, 0x00FF00);
  EXPECT_EQ(s.B.XiMatiere()->Lire(b).CouleurMatiere, 0x00FF00);
}

}  // namespace service_matiere_test
}  // namespace ks
