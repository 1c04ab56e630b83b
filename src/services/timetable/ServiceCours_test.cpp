// The course service's frame, its registration and its protections: the bulk
// frame driven by a step of the test (options, failures, destinations),
// the bindings of the registered description against the table they must
// follow, numbers crossing as idents through a client's proxy, and the
// protection operations by case (who is granted, who may change them).
#include "services/timetable/ServiceCours.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/Xi.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/testing/DomainesTest.h"
#include "model/utilisateurs/GroupesBaseUtilisateurs.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_cours_test {
using O = TypeOptionOperationTableau;
using test::TStandServicesKS;
using test::MessageLeve;

// The users base of the tests, answering its groups' kinds too.
class TBaseUtilisateursGroupesEssai : public test::TBaseUtilisateursTest, public virtual IGroupesBaseUtilisateurs {
  KS_CLASSE(TBaseUtilisateursGroupesEssai, test::TBaseUtilisateursTest)
  KS_INTERFACES(IGroupesBaseUtilisateurs)
 public:
  bool AutorisationsGroupeUtilisateurs(uint32_t ANumero, uint8_t& AAutorisations) override {
    if (!Groupes.contains(ANumero)) return false;
    const auto genre = GenresGroupes.find(ANumero);
    AAutorisations = genre == GenresGroupes.end() ? uint8_t(GA_Modif) : genre->second;
    return true;
  }
};

// A planning base with its services, a subject, and a user (7) connected
// with the course modification right, whose local copy is Moi (group copy
// GroupeMoi); the courses table journalled as "cours", the protections as "prot".
struct TStandCours {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, GroupeMoi = 0, Moi = 0;

  TStandCours() {
    Stand.Base.Gestion->Utilisateurs = Nouveau<TBaseUtilisateursGroupesEssai>();
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    GroupeMoi = CopieGroupe(1007);
    Moi = CopieUtilisateur(7, GroupeMoi);
    Stand.Journaliser(B.XiCours(), QStringLiteral("cours"));
    Stand.Journaliser(B.XiProtectionCours(), QStringLiteral("prot"));
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  uint32_t Cours(TypeParenteCours AParente = TypeParenteCours::CoursSimple) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = AParente;
      c.NumeroMatiere = Maths;
    });
  }
  void Parente(uint32_t APere, uint32_t AFils) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationParenteCours(), [&](TypeRelationParenteCours& p) {
      p.NumeroCoursPere = APere;
      p.NumeroCoursFils = AFils;
    });
  }
  uint32_t CopieGroupe(uint32_t AOriginal) { return Stand.CopieGroupe(AOriginal); }
  uint32_t CopieUtilisateur(uint32_t AOriginal, uint32_t AGroupe = 0) {
    return Stand.CopieUtilisateur(AOriginal, AGroupe);
  }
  // A user of the users base with a profile of kind AGenre here.
  void UtilisateurAvecProfil(uint32_t AUtilisateur, uint8_t AGenre) {
    test::TBaseUtilisateursTest& u = *Stand.Base.Gestion->Utilisateurs;
    u.Utilisateurs.insert(AUtilisateur);
    u.Groupes.insert(1000 + AUtilisateur);
    u.Affectations[AUtilisateur] = 1000 + AUtilisateur;
    u.GenresGroupes[1000 + AUtilisateur] = AGenre;
    if (AGenre == GA_Admin) u.Administrateurs.insert(AUtilisateur);
  }
  QString Memo(uint32_t ACours) { return B.XiCours()->Lire(ACours).Memo; }
};

// The bulk frame with a step that writes the course's memo, then fails on
// the course Echec (after its write) or deletes the course Supprime (and
// reports it): each failed course keeps its row, the others keep their
// change unless the option undoes the call; a number that is no course
// fails as its element; the destination names only existing courses, failed
// ones only when the method lists them (a missing one never); an option
// outside the three runs nothing.
TEST(ServiceCours, LeCadreDesTableaux) {
  struct Cas {
    const char* Quoi;
    O Option;
    std::vector<int> Cours;  // indices of the courses A, B, C (3: no course)
    int Echec = -1;
    int Supprime = -1;
    bool AjouterEchec = false;
    const char* Leve;         // "" nothing raised
    const char* Resultat;     // "nil", or "succes/erreurs"
    const char* Destination;  // indices
    const char* Modifies;     // the courses whose memo changed
  };
  const Cas cas[] = {
      {"vide, continuer", O::OOT_ContinuerSiErreur, {}, -1, -1, false, "", "nil", "", ""},
      {"vide, retour succes", O::OOT_ContinuerSiErreurRetourSucces, {}, -1, -1, false, "", "0/", "", ""},
      {"tout passe", O::OOT_ContinuerSiErreur, {0, 1, 2}, -1, -1, false, "", "nil", "012", "012"},
      {"tout passe, retour succes", O::OOT_ContinuerSiErreurRetourSucces, {0, 2}, -1, -1, false, "", "2/", "02", "02"},
      {"un echec, continuer", O::OOT_ContinuerSiErreur, {0, 1, 2}, 1, -1, false, "", "2/1", "02", "02"},
      {"un echec liste", O::OOT_ContinuerSiErreur, {0, 1, 2}, 1, -1, true, "", "2/1", "012", "02"},
      {"un echec, annuler",
       O::OOT_AnnulerSiErreur,
       {0, 1, 2},
       1,
       -1,
       false,
       "Erreur(s) lors de la modification d'un tableau d'articles",
       "",
       "",
       ""},
      {"cours supprime", O::OOT_ContinuerSiErreur, {0, 1, 2}, -1, 1, false, "", "nil", "02", "02"},
      {"option hors limites", O(3), {0, 1}, -1, -1, false, "Contexte d'appel incorrect", "", "", ""},
      {"cours inexistant, continuer", O::OOT_ContinuerSiErreur, {0, 3, 2}, -1, -1, true, "", "2/3", "02", "02"},
      {"cours inexistant, annuler",
       O::OOT_AnnulerSiErreur,
       {0, 3, 2},
       -1,
       -1,
       false,
       "Erreur(s) lors de la modification d'un tableau d'articles",
       "",
       "",
       ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandCours s;
    // A, B, C, and a number that is no course.
    const std::vector<uint32_t> tous{s.Cours(), s.Cours(), s.Cours(), 999};
    std::vector<uint32_t> cours;
    for (const int i : c.Cours) cours.push_back(tous[std::size_t(i)]);
    s.Stand.Journal.clear();
    TCardinalDynArray destination{999};
    Ptr<IResultat> resultat;
    const QString leve = MessageLeve([&] {
      resultat = s.Service().ExecuterTableauCours(TypeOperationUtilisateur::TO_CoursMemo, cours, c.Option, &destination,
                                                  c.AjouterEchec, false, [&](uint32_t ACours) {
                                                    TypeCours r = s.B.XiCours()->Lire(ACours);
                                                    r.Memo = QStringLiteral("vu");
                                                    s.B.XiCours()->ModifierArticle(ACours, r);
                                                    if (c.Echec >= 0 && ACours == tous[std::size_t(c.Echec)])
                                                      throw Exception(QStringLiteral("refus"));
                                                    if (c.Supprime >= 0 && ACours == tous[std::size_t(c.Supprime)])
                                                      s.B.XiCours()->SupprimerArticle(ACours);
                                                    return ACours;
                                                  });
    });
    EXPECT_EQ(leve, QString::fromUtf8(c.Leve));
    if (!*c.Leve) {
      QString r = QStringLiteral("nil");
      if (Ptr<IResultatOperationTableau> t = Supports<IResultatOperationTableau>(resultat)) {
        QStringList erreurs;
        for (const uint32_t n : t->NumerosEnErreur())
          for (std::size_t i = 0; i < tous.size(); ++i)
            if (tous[i] == n) erreurs << QString::number(i);
        r = QStringLiteral("%1/%2").arg(t->NombreSucces()).arg(erreurs.join(QString()));
      }
      EXPECT_EQ(r, QString::fromUtf8(c.Resultat));
    }
    QString dest, modifies;
    for (const uint32_t n : destination)
      for (std::size_t i = 0; i < tous.size(); ++i)
        if (tous[i] == n) dest += QString::number(i);
    for (std::size_t i = 0; i < tous.size(); ++i)
      if (s.B.XiCours()->ArticleExiste(tous[i]) && s.Memo(tous[i]) == QStringLiteral("vu"))
        modifies += QString::number(i);
    if (!*c.Leve) EXPECT_EQ(dest, QString::fromUtf8(c.Destination));
    EXPECT_EQ(modifies, QString::fromUtf8(c.Modifies));
    // Under the all-or-nothing option the journal of the base keeps nothing of the call.
    if (*c.Leve) EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// The bindings of the registered description, by parameter: the tables the
// parameter designates and in how many methods; every method of the
// interface binds at least one parameter; no special authorisation is set.
TEST(ServiceCours, LesLiaisonsDesParametres) {
  TStandCours s;
  Ptr<IAvecInfoServiceInvocable> avec =
      Supports<IAvecInfoServiceInvocable>(s.Stand.Proxies->GetProxy(IServiceCours::IID));
  ASSERT_TRUE(avec);
  Ptr<IInfoServiceInvocable> description = avec->GetInfoServiceInvocable();
  const auto nomTable = [](TXiClientServeur_* ATable) { return ATable ? ATable->ClassName() : QStringLiteral("nil"); };
  // "parameter" -> "tables" -> methods
  std::map<QString, std::map<QString, QStringList>> liaisons;
  QStringList sansLiaison;
  std::set<QString> nonLies;
  int32_t methodes = 0;
  for (int32_t i = 0; i < description->GetNombreMethodes(); ++i) {
    TInfoMethodeServiceInvocable* m = description->GetInfoMethodeDIndice(i);
    if (m->Nom == "QueryInterface" || m->Nom == "_AddRef" || m->Nom == "_Release") continue;
    ++methodes;
    EXPECT_EQ(m->AutorisationsSpeciales, 0u) << m->Nom.toStdString();
    bool liee = false;
    for (int32_t p = 0; p < m->NombreParametres(); ++p) {
      const QString nom = m->GetIEmeInfoParametre(p)->Nom;
      TInfoParametreServiceInvocable* elements = m->GetInfoParametre(nom + QStringLiteral(".Elements"));
      const QString cle = elements ? nom + QStringLiteral(".Elements") : nom;
      ISerialisateurParametre* ser = (elements ? elements : m->GetIEmeInfoParametre(p))->Serialisateur.get();
      QString tables;
      if (auto* n = dynamic_cast<TSerialisateurNumeroArticle*>(ser)) tables = nomTable(n->Table());
      if (auto* g = dynamic_cast<TSerialisateurNumeroEtGenreArticle*>(ser))
        for (TXiClientServeur_* t : g->Tables())
          tables += (tables.isEmpty() ? QString() : QStringLiteral("|")) + nomTable(t);
      if (tables.isEmpty()) {
        nonLies.insert(nom);
        continue;
      }
      liee = true;
      liaisons[cle][tables] << m->Nom;
    }
    if (!liee) sansLiaison << m->Nom;
  }
  EXPECT_EQ(methodes, 64);
  EXPECT_TRUE(sansLiaison.isEmpty()) << sansLiaison.join(' ').toStdString();
  // The counts of methods the interface's table gives.
  EXPECT_EQ(liaisons["ANumeroCours"]["TXiCours"].size(), 24);
  EXPECT_EQ(liaisons["ATableauCours.Elements"]["TXiCours"].size(), 33);
  EXPECT_EQ(liaisons["ATableauCoursDest.Elements"]["TXiCours"].size(), 14);
  // The number a creation answers: a course, except the relation CreerRelationCours makes.
  EXPECT_EQ(liaisons["ANumeroCree"]["TXiCours"],
            (QStringList{"Creer", "CreerPourReservationSalle", "RegrouperCoursSimpleDansCoursPere"}));
  EXPECT_EQ(liaisons["ANumeroCree"]["TXiRelationCours"], QStringList{"CreerRelationCours"});
  EXPECT_EQ(liaisons["ANumeroDemandeur"]["TXiRessource|TXiCopieUtilisateur"], QStringList{"CreerPourReservationSalle"});
  EXPECT_EQ(liaisons["ANumeroAdministre"]["TXiCopieGroupeUtilisateur|TXiCopieUtilisateur"],
            QStringList{"CreerProtection"});
  // Every parameter with its one table, as the interface's binding table reads.
  const std::map<QString, QString> tableAttendue = {
      {"ANumeroCours", "TXiCours"},
      {"ANumeroCours2", "TXiCours"},
      {"ANumeroCoursDest", "TXiCours"},
      {"ANumeroCoursHorsPlacement", "TXiCours"},
      {"ANumeroCoursDansFraction", "TXiCours"},
      {"ANumeroCoursHorsFraction", "TXiCours"},
      {"ANumeroCoursPermuter1", "TXiCours"},
      {"ANumeroCoursPermuter2", "TXiCours"},
      {"ANumeroCoursPere", "TXiCours"},
      {"ANumeroPere", "TXiCours"},
      {"ATableauCours.Elements", "TXiCours"},
      {"ATableauCoursDest.Elements", "TXiCours"},
      {"ATableauCoursSource.Elements", "TXiCours"},
      {"ATableauCoursDupliques.Elements", "TXiCours"},
      {"ANumeroRelationCours", "TXiRelationCours"},
      {"ANumeroAncienRelationCours", "TXiRelationCours"},
      {"ANumeroRessource", "TXiRessource"},
      {"AListeRessource.Elements", "TXiRessource"},
      {"ANumeroAncienneRessource", "TXiRessource"},
      {"ANumeroNouvellesRessources", "TXiRessource"},
      {"ATableauNouvellesRessources.Elements", "TXiRessource"},
      {"ANumeroGroupe", "TXiRessource"},
      {"ATableauSalles.Elements", "TXiRessource"},
      {"ANumeroMatiere", "TXiMatiere"},
      {"ANumeroSite", "TXiSite"},
      {"ATableauSousFamille.Elements", "TXiSousFamille"},
      {"ATableauDemandeCrees.Elements", "TXiDemandeReservation"},
      {"ANumeroAnnulationCours", "TXiAnnulationCours"},
      {"ANumeroMotifAnnulation", "TXiMotifAnnulation"},
      {"ANumeroCursus", "TXiCursus"},
      {"ATableauCursusAjoutes.Elements", "TXiCursus"},
      {"ATableauCursusEnleves.Elements", "TXiCursus"},
      {"ANumeroModule", "TXiModule"},
      {"AModulesAjoutes.Elements", "TXiModule"},
      {"AModulesEnleves.Elements", "TXiModule"},
      {"ANumeroModeleCours", "TXiModeleCours"},
      {"ANumeroPonderation", "TXiPonderation"},
      {"ANumeroTypologie", "TXiTypologieCours"},
      {"ANumeroRegroupementCours", "TXiRegroupementCours"},
      {"ANumeroProtectionCours", "TXiProtectionCours"},
      {"ANumeroCopieUtilisateur", "TXiCopieUtilisateur"},
  };
  for (const auto& [parametre, tables] : liaisons) {
    if (parametre == "ANumeroCree" || parametre == "ANumeroDemandeur" || parametre == "ANumeroAdministre") continue;
    ASSERT_EQ(tables.size(), 1u) << parametre.toStdString();
    EXPECT_EQ(tables.begin()->first, tableAttendue.count(parametre) ? tableAttendue.at(parametre) : QString())
        << parametre.toStdString();
  }
  EXPECT_EQ(liaisons.size(), tableAttendue.size() + 3);
  // The headcount is the one number that travels as it is.
  EXPECT_TRUE(nonLies.contains("AEffectif"));
  for (const QString& n : nonLies) EXPECT_FALSE(n.startsWith("ANumero")) << n.toStdString();
}

// Through a client's proxy, numbers cross as idents (the courses' idents set
// far from their numbers, as another copy of the base has them): an array
// of courses is sent as the courses' idents, a protection's numbers and the
// kind-chosen user-group copy reach the service as local numbers.
TEST(ServiceCours, LesNumerosVoyagentEnIdents) {
  TStandCours s;
  s.B.XiCours()->SetDernierIdent(0x900);
  s.B.XiCopieGroupeUtilisateur()->SetDernierIdent(0x500);
  const uint32_t a = s.Cours(), b = s.Cours();
  const uint32_t groupe = s.CopieGroupe(2000);
  s.UtilisateurAvecProfil(2000, GA_Modif);
  ASSERT_NE(s.B.XiCours()->Lire(a).Ident, a);
  Ptr<IServiceCours> distant = s.Stand.Distant<IServiceCours>();
  ASSERT_TRUE(distant);
  const auto hex32 = [](uint32_t v) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(&v), 4).toHex().toStdString();
  };
  const auto octets = [&] {
    const TByteDynArray& p = s.Stand.Bouclage->DerniersParametres;
    return QByteArray(reinterpret_cast<const char*>(p.data()), qsizetype(p.size())).toHex().toStdString();
  };

  // A course without resources gives no copy: refused in the result, no copy named.
  TCardinalDynArray dupliques{77};
  const Ptr<IResultat> copie =
      distant->DupliquerTableau(std::vector<uint32_t>{a}, cDomaineComplet, dupliques, O::OOT_ContinuerSiErreur);
  ASSERT_TRUE(copie);
  EXPECT_TRUE(copie->EstErreur());
  EXPECT_TRUE(dupliques.empty());
  // Both courses are refused (not placed): each is reported in the result.
  const Ptr<IResultat> verrou = distant->VerrouillerTableau(std::vector<uint32_t>{b, a}, O::OOT_ContinuerSiErreur);
  ASSERT_TRUE(verrou);
  EXPECT_TRUE(verrou->EstErreur());
  // The array's last index, its elements as idents, the option.
  EXPECT_EQ(octets(), hex32(1) + hex32(s.B.XiCours()->Lire(b).Ident) + hex32(s.B.XiCours()->Lire(a).Ident) + "01");

  // The headcount travels as it is.
  EXPECT_EQ(MessageLeve([&] {
              distant->ModifierEffectifTableau(std::vector<uint32_t>{a}, 0x900, O::OOT_ContinuerSiErreur);
            }),
            QString());
  EXPECT_NE(octets().find(hex32(0x900)), std::string::npos);

  distant->CreerProtection(a, TypeGenreAdministre::Grp, groupe);
  ASSERT_EQ(s.B.XiProtectionCours()->IdentsParCours(a).size(), 1u);
  const TypeProtectionCours p = s.B.XiProtectionCours()->Lire(s.B.XiProtectionCours()->IdentsParCours(a).front());
  EXPECT_EQ(p.Administre, (TypeAdministre{TypeGenreAdministre::Grp, groupe}));
  EXPECT_NE(octets().find(hex32(s.B.XiCopieGroupeUtilisateur()->Lire(groupe).Ident)), std::string::npos);

  distant->ModifierProtection(b, TypeProtectionAcces::AccesProtege, s.Moi);
  EXPECT_EQ(s.B.XiCours()->Lire(b).Proprietaire, s.Moi);
  EXPECT_EQ(s.B.XiCours()->Lire(b).Protection, TypeProtectionAcces::AccesProtege);
}

// Granting access, by case: who gets a row, who is a grant that changes
// nothing (no row, the cancellation counted among the successes), and who
// may not touch the protections at all (nothing written).
TEST(ServiceCours, CreerUneProtection) {
  using G = TypeGenreAdministre;
  const QString succes = QStringLiteral("Erreur sur traitement comptabilisée dans les Succes");
  struct Cas {
    const char* Quoi;
    std::function<void(TStandCours&, uint32_t& ACours, G& AGenre, uint32_t& AAdministre)> Preparer;
    QString Leve;
    bool Ligne;
  };
  const auto utilisateur = [](uint32_t AOriginal, uint8_t AGenre) {
    return [=](TStandCours& s, uint32_t&, G& AGenre2, uint32_t& AAdministre) {
      s.UtilisateurAvecProfil(AOriginal, AGenre);
      AGenre2 = G::User;
      AAdministre = s.CopieUtilisateur(AOriginal);
    };
  };
  // A group of the users base of kind AGenre, and its copy.
  const auto groupe = [](uint32_t AOriginal, uint8_t AGenre) {
    return [=](TStandCours& s, uint32_t&, G& AGenre2, uint32_t& AAdministre) {
      s.Stand.Base.Gestion->Utilisateurs->Groupes.insert(AOriginal);
      s.Stand.Base.Gestion->Utilisateurs->GenresGroupes[AOriginal] = AGenre;
      AGenre2 = G::Grp;
      AAdministre = s.CopieGroupe(AOriginal);
    };
  };
  const Cas cas[] = {
      {"utilisateur qui modifie", utilisateur(20, GA_Modif), {}, true},
      {"administrateur du serveur", utilisateur(21, GA_Admin), succes, false},
      {"consultation", utilisateur(22, GA_Consult), succes, false},
      {"superviseur",
       [&](TStandCours& s, uint32_t& c, G& g, uint32_t& n) {
         s.Stand.Base.Gestion->Utilisateurs->Superviseur = 23;
         utilisateur(23, GA_Modif)(s, c, g, n);
       },
       succes, false},
      {"utilisateur sans profil",
       [](TStandCours& s, uint32_t&, G& g, uint32_t& n) {
         s.Stand.Base.Gestion->Utilisateurs->Utilisateurs.insert(24);
         g = G::User;
         n = s.CopieUtilisateur(24);
       },
       succes, false},
      {"groupe", [](TStandCours& s, uint32_t&, G& g, uint32_t& n) { g = G::Grp, n = s.CopieGroupe(3000); }, {}, true},
      {"groupe qui modifie", groupe(3001, GA_Modif), {}, true},
      {"groupe d'administrateurs", groupe(3002, GA_Admin), succes, false},
      {"groupe de consultation", groupe(3003, GA_Consult), succes, false},
      {"copie de groupe sans groupe",
       [](TStandCours& s, uint32_t&, G& g, uint32_t& n) { g = G::Grp, n = s.CopieGroupe(0); }, succes, false},
      {"cours fils",
       [](TStandCours& s, uint32_t& c, G& g, uint32_t& n) {
         const uint32_t pere = s.Cours(TypeParenteCours::CoursPere);
         c = s.Cours(TypeParenteCours::CoursFils);
         s.Parente(pere, c);
         g = G::Grp, n = s.CopieGroupe(3000);
       },
       succes, false},
      {"sans droit",
       [](TStandCours& s, uint32_t&, G& g, uint32_t& n) {
         s.Stand.Base.Gestion->Refuser(Droit::ModifierCours);
         g = G::Grp, n = s.CopieGroupe(3000);
       },
       QStringLiteral("Droits insuffisants"), false},
      {"cours protege contre l'appelant (qui s'accorderait l'acces)",
       [](TStandCours& s, uint32_t& c, G& g, uint32_t& n) {
         TypeCours r = s.B.XiCours()->Lire(c);
         r.Protection = TypeProtectionAcces::AccesProtege;
         r.Proprietaire = s.CopieUtilisateur(30);
         s.B.XiCours()->ModifierArticle(c, r);
         g = G::User, n = s.Moi;
       },
       QStringLiteral("Droits insuffisants"), false},
      {"copie inexistante", [](TStandCours&, uint32_t&, G& g, uint32_t& n) { g = G::User, n = 999; },
       QStringLiteral("EExceptionArticleInexistant"), false},
      {"cours inexistant",
       [](TStandCours& s, uint32_t& c, G& g, uint32_t& n) { c = 999, g = G::Grp, n = s.CopieGroupe(3000); },
       QStringLiteral("EExceptionArticleInexistant"), false},
      {"genre hors limites",
       [](TStandCours& s, uint32_t&, G& g, uint32_t& n) { g = G(2), n = s.CopieGroupe(3000); },
       QStringLiteral("Contexte d'appel incorrect"), false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandCours s;
    uint32_t cours = s.Cours();
    G genre = G::User;
    uint32_t administre = 0;
    c.Preparer(s, cours, genre, administre);
    s.Stand.Journal.clear();
    const QString leve = MessageLeve([&] { s.Stand.Local<IServiceCours>()->CreerProtection(cours, genre, administre); });
    EXPECT_TRUE(leve.startsWith(c.Leve) && (c.Leve.isEmpty() == leve.isEmpty())) << leve.toStdString();
    EXPECT_EQ(s.Stand.Journal.filter("prot+").size(), c.Ligne ? 1 : 0);
    if (!c.Ligne) EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// Changing the owner and deleting grants: a father's protection goes to
// every child; deleting the rows of a course without any is no error; a
// caller without the right, or one the course is protected against, changes
// nothing of either (he would make himself the owner, or open the course).
TEST(ServiceCours, ModifierEtSupprimerLesProtections) {
  TStandCours s;
  Ptr<IServiceCours> service = s.Stand.Local<IServiceCours>();
  const uint32_t pere = s.Cours(TypeParenteCours::CoursPere);
  const uint32_t f1 = s.Cours(TypeParenteCours::CoursFils), f2 = s.Cours(TypeParenteCours::CoursFils);
  s.Parente(pere, f1);
  s.Parente(pere, f2);
  const uint32_t autre = s.CopieUtilisateur(40);
  service->ModifierProtection(pere, TypeProtectionAcces::AccesProtege, s.Moi);
  for (const uint32_t c : {pere, f1, f2}) {
    EXPECT_EQ(s.B.XiCours()->Lire(c).Protection, TypeProtectionAcces::AccesProtege);
    EXPECT_EQ(s.B.XiCours()->Lire(c).Proprietaire, s.Moi);
  }
  service->CreerProtection(pere, TypeGenreAdministre::Grp, s.CopieGroupe(3000));
  ASSERT_EQ(s.B.XiProtectionCours()->IdentsParCours(pere).size(), 1u);

  const uint32_t libre = s.Cours();
  s.Stand.Journal.clear();
  EXPECT_EQ(MessageLeve([&] { service->SupprimerLesProtections(libre); }), QString());
  EXPECT_TRUE(s.Stand.Journal.isEmpty());

  // The owner hands the course to another user: from then on it is protected against him.
  service->ModifierProtection(pere, TypeProtectionAcces::AccesProtege, autre);
  s.Stand.Journal.clear();
  const uint32_t ligne = s.B.XiProtectionCours()->IdentsParCours(pere).front();
  const std::vector<std::pair<const char*, std::function<void()>>> refuses = {
      {"se faire proprietaire", [&] { service->ModifierProtection(pere, TypeProtectionAcces::AccesProtege, s.Moi); }},
      {"ouvrir le cours", [&] { service->ModifierProtection(pere, TypeProtectionAcces::AccesLibre, 0); }},
      {"s'accorder l'acces", [&] { service->CreerProtection(pere, TypeGenreAdministre::User, s.Moi); }},
      {"supprimer une ligne", [&] { service->SupprimerProtection(ligne); }},
      {"supprimer les lignes", [&] { service->SupprimerLesProtections(pere); }},
  };
  for (const auto& [quoi, appel] : refuses) {
    SCOPED_TRACE(quoi);
    EXPECT_EQ(MessageLeve(appel), "Droits insuffisants");
  }
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  EXPECT_EQ(s.B.XiCours()->Lire(f1).Proprietaire, autre);

  // An administrator of the data server may; without the right, nobody may.
  s.UtilisateurAvecProfil(7, GA_Admin);
  service->SupprimerProtection(ligne);
  EXPECT_FALSE(s.B.XiProtectionCours()->ArticleExiste(ligne));
  s.Stand.Base.Gestion->Utilisateurs->Administrateurs.erase(7);
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif);
  EXPECT_EQ(MessageLeve([&] { service->ModifierProtection(libre, TypeProtectionAcces::AccesProtege, s.Moi); }),
            "Droits insuffisants");
  EXPECT_EQ(s.B.XiCours()->Lire(libre).Protection, TypeProtectionAcces::AccesLibre);
}

}  // namespace service_cours_test
}  // namespace ks
