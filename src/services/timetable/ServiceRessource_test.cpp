// The resources' service: the compatibility of two resources' timetables
// and of a link between parts, the rights of each kind, the logins and
// passwords of teachers and rooms, the links between parts and the
// protections of rooms; each refused call leaves the base as it was. Calls
// go through a client's proxy over the loopback where the numbers' travel
// matters, else as a remote call's body.
#include "services/timetable/ServiceRessource.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/objects/Exception.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_ProtectionRessource.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "model/testing/LongueurMotDePasseEssai.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/CompatibiliteRessources.h"

namespace ks {
namespace service_ressource_test {
using G = TypeGenreRessource;
using O = TypeOptionOperationTableau;
using test::Semaines;
using test::TStandServicesKS;

// The class of the result AAppel raised (or "<class>: <message>" of
// another exception); empty when nothing was raised.
// A planning base with its services and a user (7) connected with every
// right the resources' service checks (a test refuses what it needs); the
// resources, links, protections and logins journalled.
struct TStandRessources {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0;

  TStandRessources() {
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif,
        TypeEnsembleDroits::De({Droit::ModifierProf, Droit::ModifierDiplome, Droit::ModifierTD, Droit::CreerTD,
                                Droit::ModifierSalle}));
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Stand.Journaliser(B.XiRessource(), QStringLiteral("res"));
    Stand.Journaliser(B.XiLiensPartie(), QStringLiteral("lien"));
    Stand.Journaliser(B.XiProtectionRessource(), QStringLiteral("prot"));
    Stand.Journaliser(B.XiAuthentifiant(), QStringLiteral("aut"));
  }
  TServiceRessource& Service() { return *dynamic_cast<TServiceRessource*>(Stand.Local<IServiceRessource>().get()); }
  // Runs AAppel as a remote call's body: a refusal rolls the call back.
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }

  uint32_t Ressource(G AGenre, const QString& ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  // A TD (or option) of AClasse, in a new partition of it.
  uint32_t Partie(uint32_t AClasse, const QString& ANom, G AGenre = G::TD) {
    const uint32_t partition = test::TBaseKSTest::CreerDepuisDefauts(B.XiPartition(), [&](TypePartition& p) {
      p.Nom = ANom + QStringLiteral(" partition");
      p.NumeroClasse = AClasse;
    });
    const uint32_t partie = Ressource(AGenre, ANom);
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& l) {
      l.NumeroRessource = partie;
      l.NumeroPartition = partition;
    });
    // The class is made of it (the composition relation the class's parts are read from).
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessources(), [&](TypeRelationRessources& r) {
      r.GenreRessource1 = G::Classe;
      r.NumeroRessource1 = AClasse;
      r.GenreRessource2 = AGenre;
      r.NumeroRessource2 = partie;
      r.EstVisualisable = true;
    });
    return partie;
  }
  // A course of AResources at APlace (-1: not placed) for ADuree places on ASemaines.
  uint32_t Cours(std::initializer_list<uint32_t> ARessources, int32_t APlace, int32_t ADuree,
                 const TypeDomaine& ASemaines) {
    const int32_t nonPlace = B.ParametresTemps()->GetNonPlace();
    const uint32_t cours = test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.NumeroMatiere = Maths;
      c.Place = APlace < 0 ? nonPlace : APlace;
      c.Duree = ADuree;
      c.DomaineCours = ASemaines;
      c.DomainePotentiel = ASemaines;
    });
    int32_t ordre = 0;
    for (const uint32_t r : ARessources)
      test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
        l.NumeroCours = cours;
        l.NumeroRessource = r;
        l.NumeroOrdre = ++ordre;
        l.DomaineRelation = cDomaineComplet;
      });
    return cours;
  }
  uint32_t Eleve(const QString& ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [&](TypeEleve& e) { e.Nom = ANom; });
  }
  void Inscrire(uint32_t AEleve, uint32_t ARessource) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourceEleve(), [&](TypeRelationRessourceEleve& r) {
      r.GenreRessource = B.XiRessource()->Lire(ARessource).Genre;
      r.NumeroRessource = ARessource;
      r.NumeroEleve = AEleve;
    });
  }
  uint32_t CopieUtilisateur(uint32_t AOriginal) { return Stand.CopieUtilisateur(AOriginal); }
  uint32_t CopieGroupe(uint32_t AOriginal) { return Stand.CopieGroupe(AOriginal); }
  // A user of the users base whose profile here is of kind AGenre.
  void UtilisateurAvecProfil(uint32_t AUtilisateur, uint8_t AGenre) {
    test::TBaseUtilisateursTest& u = *Stand.Base.Gestion->Utilisateurs;
    u.Utilisateurs.insert(AUtilisateur);
    u.Groupes.insert(1000 + AUtilisateur);
    u.Affectations[AUtilisateur] = 1000 + AUtilisateur;
    u.GenresGroupes[1000 + AUtilisateur] = AGenre;
    if (AGenre == GA_Admin) u.Administrateurs.insert(AUtilisateur);
  }
  // A web login of a teacher or room.
  uint32_t Login(uint32_t ARessource, const QString& ALogin) {
    TypeAuthentifiant a;
    B.XiAuthentifiant()->InitialiserNouvelArticle(a);
    a.NumeroIndividu = ARessource;
    a.GenreConnexion = B.XiRessource()->Lire(ARessource).Genre == G::Salle ? TypeGenreConnexion::GConnex_Salle
                                                                            : TypeGenreConnexion::GConnex_Professeur;
    a.Login.SetValeurEnClair(ALogin);
    a.MotDePasse.SetValeurEnClair(QStringLiteral("ancien123"));
    return B.XiAuthentifiant()->CreerArticle(a);
  }
};

TypeLoginChiffre LoginRessource(const QString& AClair) {
  TypeLoginChiffre l;
  l.SetValeurEnClair(AClair);
  return l;
}
TypeMotDePasseChiffre MotDePasseRessource(const QString& AClair) {
  TypeMotDePasseChiffre m;
  m.SetValeurEnClair(AClair);
  return m;
}

// Two TDs of two classes, a course of the first on places 10 and 11 of
// week 3, and a course of the second by case: the timetables clash when
// the two courses share a place and a week, whichever starts first.
TEST(ServiceRessource, EmploisDuTempsCompatibles) {
  struct Cas {
    const char* Quoi;
    int32_t Place;  // -1: not placed
    int32_t Duree;
    std::initializer_list<int32_t> Semaines;
    bool Commun;  // the second TD attends the first's course rather than a course of its own
    bool Compatibles;
  };
  const Cas cas[] = {
      {"meme place, autres semaines", 10, 2, {4, 5}, false, true},
      {"meme place, une semaine commune", 10, 2, {2, 3}, false, false},
      {"non place", -1, 2, {3}, false, true},
      {"commence avant et deborde", 9, 2, {3}, false, false},
      {"commence dans le cours", 11, 3, {3}, false, false},
      {"juste apres", 12, 2, {3}, false, true},
      {"juste avant", 8, 2, {3}, false, true},
      {"le meme cours", 0, 0, {}, true, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandRessources s;
    const uint32_t classe1 = s.Ressource(G::Classe, "C1"), classe2 = s.Ressource(G::Classe, "C2");
    const uint32_t td1 = s.Partie(classe1, "TD1"), td2 = s.Partie(classe2, "TD2");
    if (c.Commun) {
      s.Cours({td1, td2}, 10, 2, Semaines({3}));
    } else {
      s.Cours({td1}, 10, 2, Semaines({3}));
      s.Cours({td2}, c.Place, c.Duree, Semaines(c.Semaines));
    }
    EXPECT_EQ(EmploisDuTempsCompatibles(s.B, td1, td2, 0, 0, false), c.Compatibles);
    EXPECT_EQ(EmploisDuTempsCompatibles(s.B, td2, td1, 0, 0, false), c.Compatibles);
    EXPECT_EQ(CompatibiliteLienPartie(s.B, td1, td2), c.Compatibles ? clpCompatible : clpEmploisDuTemps);
  }
  // The course both attend is met first and left out; a clash further on
  // still counts.
  TStandRessources s;
  const uint32_t td1 = s.Partie(s.Ressource(G::Classe, "C1"), "TD1");
  const uint32_t td2 = s.Partie(s.Ressource(G::Classe, "C2"), "TD2");
  s.Cours({td1, td2}, 10, 2, Semaines({3}));
  s.Cours({td1}, 20, 1, Semaines({3, 4}));
  s.Cours({td2}, 20, 2, Semaines({4}));
  EXPECT_FALSE(EmploisDuTempsCompatibles(s.B, td1, td2, 0, 0, false));
  EXPECT_FALSE(EmploisDuTempsCompatibles(s.B, td2, td1, 0, 0, false));
}

// A link between two TDs asked through a client's proxy, by case of the
// second TD's course against the first's (places 10 and 11 of week 3): a
// course that starts before and runs into it clashes as one that starts
// within it does (the clash the first rule of this test missed); one that
// ends just before or starts just after does not. Without either TD right
// the link is refused first.
TEST(ServiceRessource, LienRefuseSurUnCoursQuiCommenceAvantEtDeborde) {
  struct Cas {
    const char* Quoi;
    int32_t Place, Duree;
    bool SansDroitTD;
    const char* Leve;  // the class raised, "" the link made
  };
  const Cas cas[] = {
      {"commence avant et deborde", 9, 2, false, "TResultatBaseIncompatibiliteZolLiensPartie"},
      {"commence avant et couvre tout", 8, 5, false, "TResultatBaseIncompatibiliteZolLiensPartie"},
      {"commence dans le cours", 11, 3, false, "TResultatBaseIncompatibiliteZolLiensPartie"},
      {"finit juste avant", 8, 2, false, ""},
      {"commence juste apres", 12, 2, false, ""},
      {"sans droit sur les TD", 12, 2, true, "TResultatBaseDroitsInsuffisants"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandRessources s;
    const uint32_t td1 = s.Partie(s.Ressource(G::Classe, "C1"), "TD1");
    const uint32_t td2 = s.Partie(s.Ressource(G::Classe, "C2"), "TD2");
    const uint32_t eleve = s.Eleve("E");
    s.Inscrire(eleve, td1);
    s.Inscrire(eleve, td2);
    s.Cours({td1}, 10, 2, Semaines({3}));
    s.Cours({td2}, c.Place, c.Duree, Semaines({3}));
    if (c.SansDroitTD) {
      s.Stand.Base.Gestion->Refuser(Droit::ModifierTD);
      s.Stand.Base.Gestion->Refuser(Droit::CreerTD);
    }
    s.Stand.Journal.clear();
    uint32_t cree = 0;
    const QString leve = test::ClasseLevee([&] { s.Stand.Distant<IServiceRessource>()->AjouterLien(td1, td2, cree); });
    EXPECT_EQ(leve, QString::fromUtf8(c.Leve));
    EXPECT_EQ(s.B.XiLiensPartie()->IdentLienEntre(td1, td2) != 0, !*c.Leve);
    if (*c.Leve) EXPECT_TRUE(s.Stand.Journal.isEmpty());
  }
}

// The walk over the current resource's availability rows: the rows of the
// kind asked, in key order, whose weeks meet the weeks asked (every one of
// them with the all-rows flag), each current during its call; the walk ends
// at the first call that answers true; the cursors are put back after each
// call and at the end; no resource current, no call.
TEST(ServiceRessource, ParcourirDisponibilitesRessourceCourante) {
  using GD = TypeGenreDisponibilite;
  TStandRessources s;
  const uint32_t prof = s.Ressource(G::Professeur, "P1"), autre = s.Ressource(G::Professeur, "P2");
  const auto rangee = [&](uint32_t ARessource, GD AGenre, std::initializer_list<int32_t> ASemaines) {
    return test::TBaseKSTest::CreerDepuisDefauts(s.B.XiDisponibiliteRessource(), [&](TypeDisponibiliteRessource& d) {
      d.Genre = AGenre;
      d.NumeroRessource = ARessource;
      d.PlaceDebut = 4;
      d.PlaceFin = 5;
      d.DomaineDisponibilite = Semaines(ASemaines);
    });
  };
  const uint32_t i1 = rangee(prof, GD::GRDisponibilite, {3});
  const uint32_t v1 = rangee(prof, GD::GRVoeu, {3});
  const uint32_t i2 = rangee(prof, GD::GRDisponibilite, {5, 6});
  const uint32_t ailleurs = rangee(autre, GD::GRDisponibilite, {3});
  TXiDisponibiliteRessource& dispos = *s.B.XiDisponibiliteRessource();
  TXiRessource& ressources = *s.B.XiRessource();
  struct Cas {
    const char* Quoi;
    GD Genre;
    std::initializer_list<int32_t> Semaines;
    bool Tout;
    int32_t ArretAu;  // the call (from 1) that answers true, 0: none
    std::vector<uint32_t> Vues;
    bool Reponse;
  };
  const Cas cas[] = {
      {"indisponibilites de la semaine 3", GD::GRDisponibilite, {3}, false, 0, {i1}, false},
      {"indisponibilites des semaines 3 et 6", GD::GRDisponibilite, {3, 6}, false, 0, {i1, i2}, false},
      {"toutes les indisponibilites", GD::GRDisponibilite, {}, true, 0, {i1, i2}, false},
      {"les voeux", GD::GRVoeu, {3}, false, 0, {v1}, false},
      {"aucune semaine commune", GD::GRDisponibilite, {4}, false, 0, {}, false},
      {"arret au premier", GD::GRDisponibilite, {}, true, 1, {i1}, true},
      {"arret au second", GD::GRDisponibilite, {}, true, 2, {i1, i2}, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    ressources.GestionCourant()->Acceder(prof);
    dispos.GestionCourant()->Acceder(ailleurs);
    std::vector<uint32_t> vues;
    const bool reponse = ParcourirDisponibilitesRessourceCourante(
        s.B,
        [&](TBaseXiKS&) {
          vues.push_back(dispos.GestionCourant()->NumeroArticleCourant());
          EXPECT_EQ(ressources.GestionCourant()->NumeroArticleCourant(), prof);
          // The function may move both cursors: the walk puts them back.
          ressources.GestionCourant()->Acceder(autre);
          dispos.GestionCourant()->Acceder(v1);
          return int32_t(vues.size()) == c.ArretAu;
        },
        Semaines(c.Semaines), c.Tout, c.Genre);
    EXPECT_EQ(reponse, c.Reponse);
    EXPECT_EQ(vues, c.Vues);
    EXPECT_EQ(ressources.GestionCourant()->NumeroArticleCourant(), prof);
    EXPECT_EQ(dispos.GestionCourant()->NumeroArticleCourant(), ailleurs);
  }
  // A row the function deletes before its turn is skipped.
  ressources.GestionCourant()->Acceder(prof);
  std::vector<uint32_t> vues;
  ParcourirDisponibilitesRessourceCourante(
      s.B,
      [&](TBaseXiKS&) {
        vues.push_back(dispos.GestionCourant()->NumeroArticleCourant());
        if (dispos.ArticleExiste(i2)) dispos.SupprimerArticle(i2);
        return false;
      },
      cDomaineVide, true, GD::GRDisponibilite);
  EXPECT_EQ(vues, std::vector<uint32_t>{i1});
  // No resource current: no call.
  ressources.GestionCourant()->Acceder(0);
  bool appelee = false;
  EXPECT_FALSE(ParcourirDisponibilitesRessourceCourante(
      s.B, [&](TBaseXiKS&) { return appelee = true; }, cDomaineComplet, true, GD::GRDisponibilite));
  EXPECT_FALSE(appelee);
}

// The class of a TD: its courses count against the other resource when the
// attachments are asked; the kinds decide the link's compatibility first.
TEST(ServiceRessource, RattachementsEtCompatibiliteDesLiens) {
  TStandRessources s;
  const uint32_t classe1 = s.Ressource(G::Classe, "C1"), classe2 = s.Ressource(G::Classe, "C2");
  const uint32_t td1 = s.Partie(classe1, "TD1"), td2 = s.Partie(classe2, "TD2");
  const uint32_t salle = s.Ressource(G::Salle, "S1"), prof = s.Ressource(G::Professeur, "P1");
  s.Cours({classe1}, 20, 2, Semaines({1, -10}));
  s.Cours({td2}, 21, 1, Semaines({5}));
  EXPECT_TRUE(EmploisDuTempsCompatibles(s.B, td1, td2, 0, 0, false));
  EXPECT_FALSE(EmploisDuTempsCompatibles(s.B, td1, td2, 0, 0, true));
  EXPECT_FALSE(EmploisDuTempsCompatibles(s.B, 9999, td2, 0, 0, false));  // a missing first resource
  struct Cas {
    uint32_t A, B;
    TypeCompatibiliteLienPartie Attendu;
  };
  const Cas cas[] = {{classe1, salle, clpContexte},   {prof, td1, clpContexte},     {td1, prof, clpContexte},
                     {classe1, td1, clpAffiliation},  {td1, classe1, clpAffiliation}, {td1, td1, clpInexistant},
                     {td1, 9999, clpInexistant},      {classe1, classe2, clpCompatible}};
  for (const Cas& c : cas) EXPECT_EQ(CompatibiliteLienPartie(s.B, c.A, c.B), c.Attendu) << c.A << " " << c.B;
}

// A course of a TD on places 10 and 11 meets an unavailability of its class
// on place 11 in one of its weeks, not one in another week or place.
TEST(ServiceRessource, CoursCompatiblesAvecIndisponibilites) {
  struct Cas {
    int32_t Debut, Fin;
    std::initializer_list<int32_t> Semaines;
    bool Compatibles;
  };
  const Cas cas[] = {{11, 11, {4}, false}, {11, 11, {5}, true}, {12, 14, {4}, true}, {0, 10, {1, -52}, false}};
  for (const Cas& c : cas) {
    TStandRessources s;
    const uint32_t classe = s.Ressource(G::Classe, "C1");
    const uint32_t td = s.Partie(classe, "TD1");
    s.Cours({td}, 10, 2, Semaines({3, 4}));
    test::TBaseKSTest::CreerDepuisDefauts(s.B.XiDisponibiliteRessource(), [&](TypeDisponibiliteRessource& d) {
      d.Genre = TypeGenreDisponibilite::GRDisponibilite;
      d.NumeroRessource = classe;
      d.PlaceDebut = c.Debut;
      d.PlaceFin = c.Fin;
      d.DomaineDisponibilite = Semaines(c.Semaines);
    });
    EXPECT_EQ(CoursCompatiblesAvecIndisponibilites(s.B, td, td), c.Compatibles) << c.Debut;
  }
}

// Each kind's create, modify and delete rights; groups need none. Through
// a client's proxy, a change of each kind is refused without its kind's
// modification right (all the others held) and the row stays as it was.
TEST(ServiceRessource, DroitsParGenre) {
  using A = TypeActionRessource;
  struct Cas {
    G Genre;
    Droit Creer, Modifier, Supprimer;
  };
  const Cas cas[] = {
      {G::Professeur, Droit::CreerProf, Droit::ModifierProf, Droit::SupprimerProf},
      {G::Classe, Droit::CreerDiplome, Droit::ModifierDiplome, Droit::SupprimerDiplome},
      {G::TD, Droit::CreerTD, Droit::ModifierTD, Droit::SupprimerTD},
      {G::Option, Droit::CreerTD, Droit::ModifierTD, Droit::SupprimerTD},
      {G::Salle, Droit::CreerSalle, Droit::ModifierSalle, Droit::SupprimerSalle},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(int(c.Genre));
    EXPECT_EQ(DroitRessource(c.Genre, A::Creer), c.Creer);
    EXPECT_EQ(DroitRessource(c.Genre, A::Modifier), c.Modifier);
    EXPECT_EQ(DroitRessource(c.Genre, A::Supprimer), c.Supprimer);
    TStandRessources s;
    const uint32_t r = s.Ressource(c.Genre, "R");
    s.Stand.Base.Gestion->Refuser(c.Modifier);
    s.Stand.Journal.clear();
    const Ptr<IServiceRessource> distant = s.Stand.Distant<IServiceRessource>();
    EXPECT_EQ(test::ClasseLevee([&] { distant->ModifierMaxHeuresJour(r, 3); }), "TResultatBaseDroitsInsuffisants");
    EXPECT_EQ(s.B.XiRessource()->Lire(r).MaxHeuresJour, 0);
    s.Stand.Base.Gestion->Accorder(c.Modifier);
    distant->ModifierMaxHeuresJour(r, 3);
    EXPECT_EQ(s.B.XiRessource()->Lire(r).MaxHeuresJour, 3);
  }
  EXPECT_EQ(DroitRessource(G::Groupe, A::Creer), std::nullopt);
  EXPECT_EQ(DroitRessource(G::Groupe, A::Modifier), std::nullopt);
  EXPECT_EQ(DroitRessource(G::Groupe, A::Supprimer), std::nullopt);
  // A group is changed with no right at all.
  TStandRessources s;
  const uint32_t groupe = s.Ressource(G::Groupe, "G");
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif);
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierMaxHeuresJour(groupe, 2); }), "");
  EXPECT_EQ(s.B.XiRessource()->Lire(groupe).MaxHeuresJour, 2);
}

// The values of a resource: the hours' bounds come from the time grid, the
// kinds an operation is meant for, texts no longer than their stored field;
// refused, the row is as it was.
TEST(ServiceRessource, ValeursDUneRessource) {
  TStandRessources s;
  const uint32_t prof = s.Ressource(G::Professeur, "P"), salle = s.Ressource(G::Salle, "S");
  const int32_t parJour = s.B.ParametresTemps()->GetPlacesParJour();
  const int32_t parSemaine = s.B.ParametresTemps()->GetNbPlacesSemaine();
  struct Cas {
    const char* Quoi;
    std::function<void(TServiceRessource&)> Appel;
    const char* Leve;
  };
  const QString long74(74, QLatin1Char('x')), long256(256, QLatin1Char('m'));
  const std::vector<Cas> cas = {
      {"heures par jour au maximum", [&](TServiceRessource& x) { x.ModifierMaxHeuresJour(prof, parJour); }, ""},
      {"heures par jour au-dela",
       [&](TServiceRessource& x) { x.ModifierMaxHeuresJour(prof, parJour + 1); },
       "TResultatBaseModificationElementImpossible"},
      {"heures par jour negatives",
       [&](TServiceRessource& x) { x.ModifierMaxHeuresJour(prof, -1); },
       "TResultatBaseModificationElementImpossible"},
      {"heures par semaine au maximum",
       [&](TServiceRessource& x) { x.ModifierMaxHeuresHebdo(salle, parSemaine); },
       ""},
      {"heures par semaine au-dela",
       [&](TServiceRessource& x) { x.ModifierMaxHeuresHebdo(salle, parSemaine + 1); },
       "TResultatBaseModificationElementImpossible"},
      {"libelle long d'un enseignant",
       [&](TServiceRessource& x) { x.ModifierLibelleLong(prof, "L"); },
       "TResultatBaseContexteIncorrect"},
      {"libelle long trop long",
       [&](TServiceRessource& x) { x.ModifierLibelleLong(salle, long74); },
       "TResultatBaseModificationImpossible"},
      {"courriel d'une salle", [&](TServiceRessource& x) { x.ModifierEmail(salle, "a@b"); }, "TResultatBaseContexteIncorrect"},
      {"periode d'un enseignant",
       [&](TServiceRessource& x) { x.ModifierPeriodeZOLDeporte(prof, TypePeriodeZOLDeporte::pesd_Semaine); },
       "TResultatBaseContexteIncorrect"},
      {"memo trop long",
       [&](TServiceRessource& x) { x.ModifierMemoTableau(std::vector<uint32_t>{salle}, long256, O::OOT_AnnulerSiErreur); },
       "TResultatBaseModificationImpossible"},
      {"ressource absente", [&](TServiceRessource& x) { x.ModifierMaxHeuresJour(9999, 1); },
       "EExceptionArticleInexistant"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    const TypeRessource avantProf = s.B.XiRessource()->Lire(prof), avantSalle = s.B.XiRessource()->Lire(salle);
    s.Stand.Journal.clear();
    const QString leve = s.Appel([&] { c.Appel(s.Service()); });
    if (*c.Leve) {
      EXPECT_TRUE(leve.startsWith(QString::fromUtf8(c.Leve))) << leve.toStdString();
    } else {
      EXPECT_TRUE(leve.isEmpty()) << leve.toStdString();
    }
    if (*c.Leve) {
      EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
      EXPECT_EQ(s.B.XiRessource()->Lire(prof).MaxHeuresJour, avantProf.MaxHeuresJour);
      EXPECT_EQ(s.B.XiRessource()->Lire(salle).LibelleLong, avantSalle.LibelleLong);
    }
  }
  // The same value again writes nothing.
  s.Stand.Journal.clear();
  s.Appel([&] { s.Service().ModifierMaxHeuresJour(prof, parJour); });
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
}

// Logins and passwords of teachers and rooms: the password's length (the
// publication's setting, 8 when unset) checked on its clear text, a login
// stripped of its blanks, neither empty nor another person's of the same
// connection kind, the kinds without login refused as wrong kinds.
TEST(ServiceRessource, IdentifiantsEtMotsDePasse) {
  TStandRessources s;
  const uint32_t prof = s.Ressource(G::Professeur, "P"), autreProf = s.Ressource(G::Professeur, "Q");
  const uint32_t salle = s.Ressource(G::Salle, "S"), td = s.Partie(s.Ressource(G::Classe, "C"), "TD");
  const uint32_t sansLogin = s.Ressource(G::Professeur, "SansLogin");
  const uint32_t loginProf = s.Login(prof, "pierre");
  s.Login(autreProf, "quentin");
  const uint32_t loginSalle = s.Login(salle, "salle1");
  struct Cas {
    const char* Quoi;
    std::function<void(TServiceRessource&)> Appel;
    const char* Leve;
  };
  const std::vector<Cas> cas = {
      {"7 caracteres", [&](TServiceRessource& x) { x.ModifierMotDePasse(prof, MotDePasseRessource("abcdefg"), false); },
       "TResultatBaseModificationElementImpossible"},
      {"8 caracteres", [&](TServiceRessource& x) { x.ModifierMotDePasse(prof, MotDePasseRessource("abcdefgh"), true); },
       ""},
      {"sans ligne d'identifiant",
       [&](TServiceRessource& x) { x.ModifierMotDePasse(sansLogin, MotDePasseRessource("abcdefgh"), false); },
       "TResultatBaseModificationImpossible"},
      {"mot de passe d'un TD",
       [&](TServiceRessource& x) { x.ModifierMotDePasse(td, MotDePasseRessource("abcdefgh"), false); },
       "TResultatBaseContexteIncorrect"},
      {"identifiant d'un TD", [&](TServiceRessource& x) { x.ModifierIdentifiantConnexion(td, LoginRessource("t")); },
       "TResultatBaseContexteIncorrect"},
      {"que des espaces", [&](TServiceRessource& x) { x.ModifierIdentifiantConnexion(prof, LoginRessource("   ")); },
       "TResultatBaseModificationImpossible"},
      {"celui d'un autre enseignant",
       [&](TServiceRessource& x) { x.ModifierIdentifiantConnexion(prof, LoginRessource("quen tin")); },
       "TResultatBaseLoginDejaUtilise"},
      {"celui d'une salle (autre connexion)",
       [&](TServiceRessource& x) { x.ModifierIdentifiantConnexion(prof, LoginRessource("salle1")); },
       ""},
      {"espaces retires", [&](TServiceRessource& x) { x.ModifierIdentifiantConnexion(salle, LoginRessource(" s 2 ")); },
       ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    s.Stand.Journal.clear();
    const QString leve = s.Appel([&] { c.Appel(s.Service()); });
    EXPECT_EQ(leve, QString::fromUtf8(c.Leve));
    if (*c.Leve) {
      EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    }
  }
  EXPECT_TRUE(s.B.XiAuthentifiant()->Lire(loginProf).MotDePasse.EgalAValeurEnClair("abcdefgh"));
  EXPECT_TRUE(s.B.XiAuthentifiant()->Lire(loginProf).MasquerMDP);
  EXPECT_EQ(s.B.XiAuthentifiant()->Lire(loginProf).Login.GetValeurEnClair(), "salle1");
  EXPECT_EQ(s.B.XiAuthentifiant()->Lire(loginSalle).Login.GetValeurEnClair(), "s2");
  // The publication's length setting, once set, is the least length.
  test::DefinirLongueurMotDePasse(s.B.XiPublicationSurInternet(), 10);
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierMotDePasse(prof, MotDePasseRessource("abcdefghi"), false); }),
            "TResultatBaseModificationElementImpossible");
  EXPECT_TRUE(s.B.XiAuthentifiant()->Lire(loginProf).MotDePasse.EgalAValeurEnClair("abcdefgh"));
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierMotDePasse(prof, MotDePasseRessource("abcdefghij"), false); }), "");
  EXPECT_TRUE(s.B.XiAuthentifiant()->Lire(loginProf).MotDePasse.EgalAValeurEnClair("abcdefghij"));
  // Without the teachers' right, nothing.
  s.Stand.Base.Gestion->Refuser(Droit::ModifierProf);
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierMotDePasse(prof, MotDePasseRessource("zzzzzzzzzz"), false); }),
            "TResultatBaseDroitsInsuffisants");
  EXPECT_TRUE(s.B.XiAuthentifiant()->Lire(loginProf).MotDePasse.EgalAValeurEnClair("abcdefghij"));
}

// Generated passwords: the asked length, from the generator the service
// draws with; a room too (the teachers' right); a TD fails as its element.
TEST(ServiceRessource, MotsDePasseGeneres) {
  TStandRessources s;
  const uint32_t prof = s.Ressource(G::Professeur, "P"), salle = s.Ressource(G::Salle, "S");
  const uint32_t td = s.Partie(s.Ressource(G::Classe, "C"), "TD");
  const uint32_t loginProf = s.Login(prof, "p"), loginSalle = s.Login(salle, "s");
  Ptr<IResultat> resultat;
  s.Appel([&] {
    resultat = s.Service().GenererAutomatiquementMotDePasseTableau(std::vector<uint32_t>{prof, td, salle}, 12,
                                                                    O::OOT_ContinuerSiErreurRetourSucces);
  });
  ASSERT_TRUE(resultat);
  const Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(resultat);
  ASSERT_TRUE(tableau);
  EXPECT_EQ(tableau->NombreSucces(), 2);
  EXPECT_EQ(tableau->NumerosEnErreur(), (TCardinalDynArray{td}));
  for (const uint32_t l : {loginProf, loginSalle}) {
    const QString clair = s.B.XiAuthentifiant()->Lire(l).MotDePasse.GetValeurEnClair();
    EXPECT_EQ(clair.size(), 12);
    EXPECT_NE(clair, "ancien123");
  }
  // Too short for the policy: refused before anything is written.
  s.Stand.Journal.clear();
  EXPECT_NE(s.Appel([&] {
    s.Service().GenererAutomatiquementMotDePasseTableau(std::vector<uint32_t>{prof}, 5, O::OOT_AnnulerSiErreur);
  }),
            "");
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
}

// Links between parts: the rights, the affiliation, the students in
// common, the clashing timetables; a second link of a pair adds nothing;
// all the links of a class go with its parts' in one batch.
TEST(ServiceRessource, LiensEntreParties) {
  TStandRessources s;
  const uint32_t classe1 = s.Ressource(G::Classe, "C1"), classe2 = s.Ressource(G::Classe, "C2");
  const uint32_t td1 = s.Partie(classe1, "TD1"), td2 = s.Partie(classe2, "TD2"), td3 = s.Partie(classe2, "TD3");
  const uint32_t td4 = s.Partie(classe2, "TD4");
  const uint32_t eleve = s.Eleve("E");
  for (const uint32_t r : {td1, td2, td4}) s.Inscrire(eleve, r);
  const uint32_t autre = s.Eleve("F");
  s.Inscrire(autre, td1);
  s.Inscrire(autre, classe2);
  s.Cours({td1}, 10, 2, Semaines({3}));
  s.Cours({td4}, 11, 1, Semaines({3}));
  const Ptr<IServiceRessource> distant = s.Stand.Distant<IServiceRessource>();
  struct Cas {
    const char* Quoi;
    uint32_t A, B;
    const char* Leve;
  };
  const Cas cas[] = {
      {"classe et son TD", classe1, td1, "TResultatBaseLiensPartieEntreClasseEtTDOption"},
      {"sans eleve commun", td1, td3, "TResultatBaseLiensPartieEntreClasseEtTDOption"},
      {"emplois du temps incompatibles", td1, td4, "TResultatBaseIncompatibiliteZolLiensPartie"},
      {"avec elle-meme", td1, td1, "TResultatBaseCreationImpossible"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    s.Stand.Journal.clear();
    uint32_t cree = 7;
    const QString leve = test::ClasseLevee([&] { distant->AjouterLien(c.A, c.B, cree); });
    EXPECT_TRUE(leve.startsWith(QString::fromUtf8(c.Leve))) << leve.toStdString();
    EXPECT_TRUE(s.Stand.Journal.isEmpty());
  }
  uint32_t cree = 0;
  distant->AjouterLien(td1, td2, cree);  // the number comes back as the link's
  ASSERT_NE(cree, 0u);
  EXPECT_EQ(s.B.XiLiensPartie()->IdentLienEntre(td1, td2), cree);
  distant->AjouterLien(td2, td1, cree);
  EXPECT_EQ(cree, 0u);
  EXPECT_EQ(s.B.XiLiensPartie()->NombreArticles(), 1);
  const uint32_t classe3 = s.Ressource(G::Classe, "C3");
  s.Inscrire(autre, classe3);
  distant->AjouterLien(classe2, classe3, cree);
  EXPECT_NE(cree, 0u);
  // Without the TDs' rights: refused.
  s.Stand.Base.Gestion->Refuser(Droit::ModifierTD);
  s.Stand.Base.Gestion->Refuser(Droit::CreerTD);
  EXPECT_EQ(test::ClasseLevee([&] { distant->SupprimerLien(td1, td2); }), "TResultatBaseDroitsInsuffisants");
  s.Stand.Base.Gestion->Accorder(Droit::ModifierTD);
  // A class takes its parts' links with its own.
  s.Stand.Journal.clear();
  const Ptr<IResultat> resultat = distant->SupprimerTousLesLiens(classe2, O::OOT_AnnulerSiErreur);
  EXPECT_TRUE(!resultat || !resultat->EstErreur());
  EXPECT_EQ(s.B.XiLiensPartie()->NombreArticles(), 0);
}

// Protections and owners of rooms: a caller locked out of a room grants
// himself nothing and takes no ownership; a user who needs no protection
// is counted as cancelled, with no row, and the loop goes on.
TEST(ServiceRessource, ProtectionsDesSalles) {
  TStandRessources s;
  const uint32_t moi = s.CopieUtilisateur(7);
  s.UtilisateurAvecProfil(20, GA_Consult);
  s.UtilisateurAvecProfil(21, GA_Modif);
  const uint32_t consultant = s.CopieUtilisateur(20), modificateur = s.CopieUtilisateur(21);
  const uint32_t proprio = s.CopieUtilisateur(30);
  const uint32_t libre = s.Ressource(G::Salle, "Libre"), fermee = s.Ressource(G::Salle, "Fermee");
  s.Appel([&] { s.Service().ModifierAccesLimite(fermee, TypeProtectionAcces::AccesProtege, proprio); });
  ASSERT_EQ(s.B.XiRessource()->Lire(fermee).Proprietaire, proprio);
  s.Stand.Journal.clear();
  const std::vector<uint32_t> salles{libre, fermee};
  const std::vector<uint32_t> aucunGroupe;
  // The consultant: cancelled on both, whatever the option.
  for (const O option : {O::OOT_AnnulerSiErreur, O::OOT_ContinuerSiErreurRetourSucces}) {
    Ptr<IResultat> resultat;
    EXPECT_EQ(s.Appel([&] {
      resultat = s.Service().AjouterProtectionsAuTableau(std::vector<uint32_t>{libre}, aucunGroupe,
                                                          std::vector<uint32_t>{consultant}, option);
    }),
              "");
    if (resultat) {
      EXPECT_TRUE(resultat->EstAnnulation());
    }
    if (option == O::OOT_ContinuerSiErreurRetourSucces) {
      ASSERT_TRUE(resultat);
      EXPECT_EQ(Supports<IResultatOperationTableau>(resultat)->NumerosAnnules(), (TCardinalDynArray{libre}));
    }
    EXPECT_TRUE(s.Stand.Journal.isEmpty());
  }
  // The modifier: a row on the free room; the locked room refuses me.
  Ptr<IResultat> resultat;
  s.Appel([&] {
    resultat = s.Service().AjouterProtectionsAuTableau(salles, aucunGroupe, std::vector<uint32_t>{modificateur, moi},
                                                        O::OOT_ContinuerSiErreur);
  });
  ASSERT_TRUE(resultat);
  EXPECT_EQ(Supports<IResultatOperationTableau>(resultat)->NumerosEnErreur(), (TCardinalDynArray{fermee}));
  EXPECT_EQ(s.Stand.Journal.size(), 2);  // modificateur and moi on the free room
  s.Stand.Journal.clear();
  for (const auto& appel : std::vector<std::function<void()>>{
           [&] { s.Service().ModifierProprio(fermee, moi); },
           [&] { s.Service().ModifierAccesLimite(fermee, TypeProtectionAcces::AccesLibre, moi); },
           [&] {
             s.Service().EnleverProtections(fermee, std::vector<uint32_t>{}, std::vector<uint32_t>{moi},
                                            O::OOT_AnnulerSiErreur);
           }}) {
    EXPECT_EQ(s.Appel(appel), "TResultatBaseDroitsInsuffisants");
  }
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
  EXPECT_EQ(s.B.XiRessource()->Lire(fermee).Proprietaire, proprio);
  // Removing a protection the room does not have fails as its element; the others are removed.
  Ptr<IResultat> retrait;
  s.Appel([&] {
    retrait = s.Service().EnleverProtections(libre, aucunGroupe, std::vector<uint32_t>{modificateur, consultant},
                                             O::OOT_ContinuerSiErreur);
  });
  ASSERT_TRUE(retrait);
  EXPECT_TRUE(retrait->EstErreur());
  EXPECT_EQ(s.B.XiProtectionRessource()->NombreArticles(), 2);  // the call's own transaction rolled back
  s.Appel([&] { retrait = s.Service().EnleverToutesLesProtections(libre, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(s.B.XiProtectionRessource()->NombreArticles(), 0);
}

// A bulk result names its failed resources through the resources' table: a
// client reads back its own numbers.
TEST(ServiceRessource, ResultatTableauSurLesRessources) {
  TStandRessources s;
  const uint32_t classe = s.Ressource(G::Classe, "C"), prof = s.Ressource(G::Professeur, "P");
  const uint32_t groupe = s.Ressource(G::Groupe, "G");
  s.Stand.Base.Gestion->Refuser(Droit::ModifierDiplome);
  const Ptr<IServiceRessource> distant = s.Stand.Distant<IServiceRessource>();
  const Ptr<IResultat> resultat =
      distant->ModifierCouleurTableau(std::vector<uint32_t>{groupe, classe, prof}, 0x00FF00, O::OOT_ContinuerSiErreur);
  ASSERT_TRUE(resultat);
  EXPECT_EQ(Supports<IResultatOperationTableau>(resultat)->NumerosEnErreur(),
            (TCardinalDynArray{groupe, classe, prof}));
  s.Stand.Base.Gestion->Accorder(Droit::ModifierDiplome);
  EXPECT_FALSE(distant->ModifierCouleurTableau(std::vector<uint32_t>{groupe, classe, prof}, 0x00FF00,
                                               O::OOT_ContinuerSiErreur));
  EXPECT_EQ(s.B.XiRessource()->Lire(classe).Couleur, 0x00FF00);
  EXPECT_EQ(s.B.XiRessource()->Lire(groupe).Couleur, 0x00FF00);
  EXPECT_NE(s.B.XiRessource()->Lire(prof).Couleur, 0x00FF00);
  // Arrays of different lengths: refused before anything.
  s.Stand.Journal.clear();
  EXPECT_EQ(test::ClasseLevee([&] {
              distant->AjouterPartitionsAuTableau(std::vector<uint32_t>{classe}, std::vector<uint32_t>{},
                                                  O::OOT_ContinuerSiErreur);
            }),
            "TResultatBaseContexteIncorrect");
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
}

// Personalised subjects of a class: set on the link (made when missing),
// removed with 0 or the subject itself, nothing when only taught subjects
// count and no course teaches it, or when the subject personalises another.
TEST(ServiceRessource, MatieresPersonnalisees) {
  struct Cas {
    const char* Quoi;
    bool Lien;          // the class holds Maths before the call
    int Perso;          // 0: none, 1: Physique, 2: Maths itself
    bool Uniquement;
    bool Cours;         // a course of the class teaches Maths
    bool MathsPerso;    // Maths personalises another subject of the class
    int Attendu;        // the link afterwards: -1 none, else its personalisation (0, 1)
  };
  const Cas cas[] = {
      {"pose sur le lien", true, 1, false, false, false, 1},
      {"lien cree", false, 1, false, false, false, 1},
      {"retire par 0", true, 0, false, false, false, -1},
      {"retire par elle-meme", true, 2, false, false, false, -1},
      {"seulement enseignee, sans cours", true, 1, true, false, false, 0},
      {"seulement enseignee, avec cours", true, 1, true, true, false, 1},
      {"deja personnalisation d'une autre", true, 1, false, false, true, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandRessources s;
    const uint32_t classe = s.Ressource(G::Classe, "C");
    const uint32_t physique =
        test::TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Physique"; });
    const uint32_t chimie =
        test::TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Chimie"; });
    uint32_t cree = 0;
    if (c.Lien) s.Appel([&] { s.Service().AjouterMatiere(classe, s.Maths, G::Classe, cree, 0); });
    if (c.MathsPerso) s.Appel([&] { s.Service().AjouterMatiere(classe, chimie, G::Classe, cree, s.Maths); });
    if (c.Cours) s.Cours({classe}, 0, 1, Semaines({1}));
    const uint32_t perso = c.Perso == 1 ? physique : c.Perso == 2 ? s.Maths : 0;
    EXPECT_EQ(s.Appel([&] { s.Service().ModifierMatierePerso(classe, s.Maths, perso, c.Uniquement); }), "");
    const uint32_t lien = s.B.XiRelationRessourceMatiere()->NumeroParRessourceEtMatiere(G::Classe, classe, s.Maths);
    if (c.Attendu < 0) {
      EXPECT_EQ(lien, 0u);
    } else {
      ASSERT_NE(lien, 0u);
      EXPECT_EQ(s.B.XiRelationRessourceMatiere()->Lire(lien).NumeroMatierePerso, c.Attendu ? physique : 0u);
    }
  }
  TStandRessources s;
  const uint32_t prof = s.Ressource(G::Professeur, "P");
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierMatierePerso(prof, s.Maths, 0, false); }),
            "TResultatBaseContexteIncorrect");
}

// The whole row through a client's proxy: the right of the stored row's
// kind, the record of that kind only, no homonym in the partition; the
// ident, identifier, protection and owner stay the stored row's. Refused,
// the row is as it was.
TEST(ServiceRessource, ModifierLaRangeeEntiere) {
  TStandRessources s;
  const uint32_t prof = s.Ressource(G::Professeur, "Martin"), salle = s.Ressource(G::Salle, "B12");
  s.Ressource(G::Salle, "B13");
  const uint32_t proprio = s.CopieUtilisateur(30);
  s.Appel([&] { s.Service().ModifierProprio(salle, proprio); });
  const Ptr<IServiceRessource> distant = s.Stand.Distant<IServiceRessource>();
  const auto rangeeDe = [&](uint32_t ARessource, const std::function<void(TypeRessource&)>& AChanger) {
    TypeRessource r = s.B.XiRessource()->Lire(ARessource);
    AChanger(r);
    return r;
  };
  struct Cas {
    const char* Quoi;
    uint32_t Ressource;
    std::function<void(TypeRessource&)> Changer;
    std::optional<Droit> Refuse;  // refused for the call
    const char* Leve;
    bool Serveur = false;  // called on the server's side (a client's proxy refuses such a record itself)
  };
  const std::vector<Cas> cas = {
      {"une salle devenue enseignant", salle, [](TypeRessource& r) { r.Genre = G::Professeur; }, std::nullopt,
       "TResultatBaseContexteIncorrect", true},
      {"une salle devenue enseignant, par le client", salle, [](TypeRessource& r) { r.Genre = G::Professeur; },
       std::nullopt, "TErreur"},
      {"un enseignant ecrase par un droit de salles", prof,
       [](TypeRessource& r) {
         r.Genre = G::Salle;
         r.Nom = "X";
       },
       Droit::ModifierProf, "TResultatBaseDroitsInsuffisants"},
      {"homonyme", salle, [](TypeRessource& r) { r.Nom = "B13"; }, std::nullopt, "TResultatBaseCreationImpossible"},
      {"nom vide", salle, [](TypeRessource& r) { r.Nom.clear(); }, std::nullopt, "TResultatBaseModificationImpossible"},
      {"effectif hors bornes", salle, [](TypeRessource& r) { r.EffectifSaisi = 100000; }, std::nullopt,
       "TResultatBaseModificationImpossible"},
      {"heures hors de la grille", salle, [](TypeRessource& r) { r.MaxHeuresJour = 1000; }, std::nullopt,
       "TResultatBaseModificationElementImpossible"},
      {"ressource absente", 9999, [](TypeRessource& r) { r.Nom = "Y"; }, std::nullopt, "EExceptionArticleInexistant"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    if (c.Refuse) s.Stand.Base.Gestion->Refuser(*c.Refuse);
    s.Stand.Journal.clear();
    TypeRessource r = rangeeDe(c.Ressource == 9999 ? salle : c.Ressource, c.Changer);
    const QString leve = c.Serveur ? s.Appel([&] { s.Service().Modifier(c.Ressource, r); })
                                   : test::ClasseLevee([&] { distant->Modifier(c.Ressource, r); });
    EXPECT_TRUE(leve.startsWith(QString::fromUtf8(c.Leve))) << leve.toStdString();
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    if (c.Refuse) s.Stand.Base.Gestion->Accorder(*c.Refuse);
  }
  EXPECT_EQ(s.B.XiRessource()->Lire(prof).Genre, G::Professeur);
  EXPECT_EQ(s.B.XiRessource()->Lire(prof).Nom, "Martin");
  // Accepted: the values written, the server's own fields kept.
  TypeRessource r = rangeeDe(salle, [&](TypeRessource& x) {
    x.Nom = "Amphi";
    x.EffectifSaisi = 120;
    x.Identifiant = "pris";
    x.Proprietaire = 0;
    x.Protection = TypeProtectionAcces::AccesProtege;
  });
  distant->Modifier(salle, r);
  const TypeRessource apres = s.B.XiRessource()->Lire(salle);
  EXPECT_EQ(apres.Nom, "Amphi");
  EXPECT_EQ(apres.EffectifSaisi, 120);
  EXPECT_EQ(apres.Identifiant, "");
  EXPECT_EQ(apres.Proprietaire, proprio);
  EXPECT_EQ(apres.Protection, TypeProtectionAcces::AccesLibre);
  // The same name, code and first name as itself is no homonym.
  EXPECT_EQ(test::ClasseLevee([&] { distant->Modifier(salle, r); }), "");
}

// TDs gathered into groups rank by rank: partitions of 3 and 2 TDs give 3
// groups (the third with the first partition's third TD alone), the parts
// taken in name order, a group name already used passed over; a missing
// partition is refused before any group is made.
TEST(ServiceRessource, RegroupementDesTD) {
  TStandRessources s;
  const uint32_t classe = s.Ressource(G::Classe, "C");
  auto partition = [&](const QStringList& ANoms) {
    const uint32_t p = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiPartition(), [&](TypePartition& r) {
      r.Nom = ANoms.join(QString());
      r.NumeroClasse = classe;
    });
    std::vector<uint32_t> tds;
    for (const QString& nom : ANoms) {
      tds.push_back(s.Ressource(G::TD, nom));
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& l) {
        l.NumeroRessource = tds.back();
        l.NumeroPartition = p;
      });
    }
    return std::pair{p, tds};
  };
  const uint32_t p1 = partition({"A3", "A1", "A2"}).first;
  const uint32_t p2 = partition({"B2", "B1"}).first;
  const uint32_t pris = s.Ressource(G::Groupe, "Regroupement (1)");

  TCardinalDynArray groupes;
  s.Stand.Journal.clear();
  EXPECT_EQ(s.Appel([&] {
    s.Service().RepartirTDDePartitionDansRegroupement(std::vector<uint32_t>{p1, 9999}, 0x00FF00, groupes);
  }),
            "TResultatBaseContexteIncorrect");
  EXPECT_TRUE(groupes.empty());
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();

  ASSERT_EQ(s.Appel([&] {
    s.Service().RepartirTDDePartitionDansRegroupement(std::vector<uint32_t>{p1, p2}, 0x00FF00, groupes);
  }),
            "");
  ASSERT_EQ(groupes.size(), 3u);
  EXPECT_TRUE(std::is_sorted(groupes.begin(), groupes.end()));
  QStringList vus;
  for (const uint32_t g : groupes) {
    const TypeRessource r = s.B.XiRessource()->Lire(g);
    EXPECT_EQ(r.Genre, G::Groupe);
    EXPECT_EQ(r.Couleur, TColor(0x00FF00));
    QStringList membres;
    for (const uint32_t m : s.B.Requetes().Ressources->ListeComposantesDeRessource(g))
      membres << s.B.XiRessource()->Lire(m).Nom;
    membres.sort();
    vus << r.Nom + ":" + membres.join(',');
  }
  vus.sort();
  EXPECT_EQ(vus, (QStringList{"Regroupement (2):A1,B1", "Regroupement (3):A2,B2", "Regroupement (4):A3"}));
  EXPECT_TRUE(s.B.Requetes().Ressources->ListeComposantesDeRessource(pris).empty());
}

}  // namespace service_ressource_test
}  // namespace ks
