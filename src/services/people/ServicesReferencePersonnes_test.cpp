// The reference lists of person records, called as clients call them
// (through the loopback into the base's proxy list, or as a remote call's
// body), and the frame every business service shares: the declared
// bindings, the rights policy, the bulk runner's options and its own
// transaction, the deletion of a row in use.
#include "services/people/ServicesReferencePersonnes.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/donnees/NetXi.h"
#include "database/netbase/NetBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/services/GestionProxies.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableKS_Site.h"
#include "model/services/ArticleParDefaut.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_reference_personnes_test {
using O = TypeOptionOperationTableau;
using test::TStandServicesKS;
using test::ResultatLeve;

bool LeveArticleInexistant(const std::function<void()>& AAppel) {
  try {
    AAppel();
  } catch (const EExceptionArticleInexistant&) {
    return true;
  }
  return false;
}

// A user who holds the rights ADroits (of a modification profile).
void Connecter(TStandServicesKS& AStand, std::initializer_list<Droit> ADroits) {
  AStand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De(ADroits));
}

// The bindings each service declares are the ones its interface's
// parameters need: every article number and row, with its table.
TEST(ServicesReferencePersonnes, LesLiaisonsDeclarees) {
  struct Cas {
    const char* Service;
    std::span<const TypeLiaisonParametre> Liaisons;
    std::set<QString> Attendu;  // method.parameter, "@pays" for the countries, "#" for a whole row
  };
  const Cas cas[] = {
      {"civilites", TServiceCivilite::LiaisonsDeclarees(),
       {"Creer.ANumeroCree", "ModifierNom.ANumeroCivilite", "Supprimer.ANumeroCivilite",
        "SupprimerTableau.ATableauCivilites.Elements"}},
      {"situations", TServiceSituation::LiaisonsDeclarees(),
       {"CreerSurModele.ASituation#", "CreerSurModele.ANumeroCree", "Creer.ANumeroCree",
        "ModifierLibelle.ANumeroSituation", "Supprimer.ANumeroSituation", "SupprimerTableau.ATableauSituations.Elements"}},
      {"professions", TServiceProfession::LiaisonsDeclarees(),
       {"CreerSurModele.AProfession#", "CreerSurModele.ANumeroCree", "Creer.ANumeroCree",
        "ModifierLibelle.ANumeroProfession", "Supprimer.ANumeroProfession",
        "SupprimerTableau.ATableauProfessions.Elements"}},
      {"pays", TServicePays::LiaisonsDeclarees(),
       {"Creer.ANumeroCree", "ModifierNom.ANumeroPays", "ModifierNationalite.ANumeroPays", "ModifierCode.ANumeroPays",
        "Supprimer.ANumeroPays"}},
      {"provinces", TServiceProvince::LiaisonsDeclarees(),
       {"Creer.ANumeroCree", "Modifier.ANumeroProvince", "Supprimer.ANumeroProvince"}},
      {"liens de parente", TServiceLienParente::LiaisonsDeclarees(),
       {"CreerSurModele.ALienParente#", "CreerSurModele.ANumeroCree", "Creer.ANumeroCree", "Modifier.ANumeroLienParente",
        "Modifier.ALienParente#", "ModifierLibelle.ANumeroLienParente", "Supprimer.ANumeroLienParente",
        "SupprimerTableau.ATableauLiensParente.Elements"}},
      {"lieux", TServiceLieu::LiaisonsDeclarees(),
       {"Creer.ANumeroCree", "Creer.ANumeroPays@pays", "ModifierLibelle.ANumeroLieu", "ModifierPays.ANumeroLieu",
        "ModifierPays.ANumeroPays@pays", "ModifierPaysTableau.ATableauLieux.Elements",
        "ModifierPaysTableau.ANumeroPays@pays", "Supprimer.ANumeroLieu"}},
      {"assurances", TServiceAssurance::LiaisonsDeclarees(),
       {"Creer.ANumeroCree", "ModifierNom.ANumeroAssurance", "Supprimer.ANumeroAssurance",
        "SupprimerTableau.ATableauAssurances.Elements"}},
      {"mutuelles", TServiceMutuelle::LiaisonsDeclarees(),
       {"Creer.ANumeroCree", "ModifierNom.ANumeroMutuelle", "Supprimer.ANumeroMutuelle",
        "SupprimerTableau.ATableauMutuelles.Elements"}},
      {"motifs de cotisation", TServiceMotifCotisation::LiaisonsDeclarees(),
       {"Creer.ANumeroCree", "ModifierNom.ANumeroMotifCotisation", "Supprimer.ANumeroMotifCotisation",
        "SupprimerTableau.ATableauMotifsCotisation.Elements"}},
      {"avantages en nature", TServiceAvantageEnNature::LiaisonsDeclarees(),
       {"Creer.ANumeroCree", "ModifierLibelle.ANumeroAvantageEnNature", "Supprimer.ANumeroAvantageEnNature",
        "SupprimerTableau.ATableauAvantagesEnNature.Elements"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Service);
    std::set<QString> declare;
    for (const TypeLiaisonParametre& l : c.Liaisons)
      declare.insert(QString::fromLatin1(l.Methode) + QLatin1Char('.') + QString::fromLatin1(l.Parametre) +
                     (l.Table == TypeTableLiaison::Pays ? QStringLiteral("@pays") : QString()) +
                     (l.Article ? QStringLiteral("#") : QString()));
    EXPECT_EQ(declare, c.Attendu);
    EXPECT_EQ(declare.size(), c.Liaisons.size());  // no binding twice
  }
}

// A service whose binding names a parameter its interface does not have.
constexpr TypeLiaisonParametre LiaisonsFausses[] = {{"Creer", "ANumeroCree"}, {"Modifier", "ANumeroProvinse"}};
class TServiceLiaisonFausse : public TServiceReferenceKS, public virtual IServiceProvince {
  KS_CLASSE(TServiceLiaisonFausse, TServiceReferenceKS)
  KS_INTERFACES(IServiceProvince, IInvokable)
 public:
  TServiceLiaisonFausse(TListeProxiesServicesInvocables* AListe, TBaseXiKS* ABase)
      : TServiceReferenceKS(AListe, nullptr, ABase, ABase->XiProvince(), IServiceProvince::IID, LiaisonsFausses) {}
  void Creer(const QString&, uint32_t&) override {}
  void Modifier(uint32_t, const QString&) override {}
  void Supprimer(uint32_t) override {}
};

TEST(ServicesReferencePersonnes, UneLiaisonMalNommeeEchoueALEnregistrement) {
  test::TBaseKSTest base;
  TListeProxiesServicesInvocables liste;
  EXPECT_ANY_THROW(Nouveau<TServiceLiaisonFausse>(&liste, base.Base.get()));
  EXPECT_FALSE(liste.ProxyRecense(IServiceProvince::IID));
}

// Every service of the lists is made with the base's proxy list.
TEST(ServicesReferencePersonnes, LesServicesSontDansLaListeDeLaBase) {
  TStandServicesKS stand;
  for (const TGUID& iid : {IServiceCivilite::IID, IServiceSituation::IID, IServiceProfession::IID, IServicePays::IID,
                           IServiceProvince::IID, IServiceLienParente::IID, IServiceLieu::IID}) {
    ASSERT_TRUE(stand.Proxies->ProxyRecense(iid));
    EXPECT_EQ(stand.Proxies->GetProxy(iid)->TypesDeClient(), TypeDeClientPlanning);
  }
}

// One row of each list, made directly, and the services as local code reaches them.
struct LignesReference {
  explicit LignesReference(TStandServicesKS& AStand) : Stand(AStand) {
    TBaseXiKS& b = *AStand.Base;
    TypeCivilite civ{0, QStringLiteral("M.")};
    Civilite = b.XiCivilite()->CreerArticle(civ);
    TypeSituation sit{0, QStringLiteral("Marié")};
    Situation = b.XiSituation()->CreerArticle(sit);
    TypeProfession pro{0, QStringLiteral("Boulanger")};
    Profession = b.XiProfession()->CreerArticle(pro);
    TypePays pay{0, QStringLiteral("FR"), QStringLiteral("France"), QStringLiteral("Française")};
    Pays = b.XiPays()->CreerArticle(pay);
    TypeProvince prov{0, QStringLiteral("Bretagne")};
    Province = b.XiProvince()->CreerArticle(prov);
    TypeLienParente lien{0, QStringLiteral("Tante")};
    LienParente = b.XiLienParente()->CreerArticle(lien);
    TypeLieu lieu{0, 0, QStringLiteral("Brest")};
    Lieu = b.XiLieu()->CreerArticle(lieu);
    for (auto [table, nom] : std::initializer_list<std::pair<TCustomXi*, const char*>>{
             {b.XiCivilite(), "civ"}, {b.XiSituation(), "sit"}, {b.XiProfession(), "pro"}, {b.XiPays(), "pays"},
             {b.XiProvince(), "prov"}, {b.XiLienParente(), "lien"}, {b.XiLieu(), "lieu"}})
      AStand.Journaliser(table, QString::fromLatin1(nom));
  }
  TStandServicesKS& Stand;
  uint32_t Civilite, Situation, Profession, Pays, Province, LienParente, Lieu, Cree = 0;
  Ptr<IServiceCivilite> SCivilite = Stand.Local<IServiceCivilite>();
  Ptr<IServiceSituation> SSituation = Stand.Local<IServiceSituation>();
  Ptr<IServiceProfession> SProfession = Stand.Local<IServiceProfession>();
  Ptr<IServicePays> SPays = Stand.Local<IServicePays>();
  Ptr<IServiceProvince> SProvince = Stand.Local<IServiceProvince>();
  Ptr<IServiceLienParente> SLienParente = Stand.Local<IServiceLienParente>();
  Ptr<IServiceLieu> SLieu = Stand.Local<IServiceLieu>();
};

// The rights policy, over every changing operation: without its right the
// call raises the rights refusal and the base keeps nothing; with it (one
// of them alone) the call goes through and changes the base.
TEST(ServicesReferencePersonnes, ChaqueChangementExigeSonDroit) {
  using L = LignesReference;
  using V = std::vector<uint32_t>;
  struct Cas {
    const char* Operation;
    std::vector<Droit> Droits;  // any of them suffices
    std::function<void(L&)> Appel;
  };
  const std::vector<Droit> personnes{Droit::ModifierEleve, Droit::ModifierParent};
  const std::vector<Droit> parents{Droit::ModifierParent};
  const Cas cas[] = {
      {"Civilite.Creer", personnes, [](L& l) { l.SCivilite->Creer(QStringLiteral("Mme"), l.Cree); }},
      {"Civilite.ModifierNom", personnes, [](L& l) { l.SCivilite->ModifierNom(l.Civilite, QStringLiteral("Mr")); }},
      {"Civilite.Supprimer", personnes, [](L& l) { l.SCivilite->Supprimer(l.Civilite); }},
      {"Civilite.SupprimerTableau", personnes,
       [](L& l) { l.SCivilite->SupprimerTableau(V{l.Civilite}, O::OOT_AnnulerSiErreur); }},
      {"Situation.Creer", parents, [](L& l) { l.SSituation->Creer(QStringLiteral("Veuf"), l.Cree); }},
      {"Situation.ModifierLibelle", parents,
       [](L& l) { l.SSituation->ModifierLibelle(l.Situation, QStringLiteral("Mariée")); }},
      {"Situation.Supprimer", parents, [](L& l) { l.SSituation->Supprimer(l.Situation); }},
      {"Profession.CreerSurModele", parents,
       [](L& l) {
         TypeProfession p{0, QStringLiteral("Marin")};
         l.SProfession->CreerSurModele(p, l.Cree);
       }},
      {"Profession.SupprimerTableau", parents,
       [](L& l) { l.SProfession->SupprimerTableau(V{l.Profession}, O::OOT_AnnulerSiErreur); }},
      {"Pays.Creer", personnes,
       [](L& l) { l.SPays->Creer(QStringLiteral("Italie"), QStringLiteral("Italienne"), QStringLiteral("IT"), l.Cree); }},
      {"Pays.ModifierCode", personnes, [](L& l) { l.SPays->ModifierCode(l.Pays, QStringLiteral("F")); }},
      {"Pays.Supprimer", personnes, [](L& l) { l.SPays->Supprimer(l.Pays); }},
      {"Province.Modifier", personnes, [](L& l) { l.SProvince->Modifier(l.Province, QStringLiteral("Breizh")); }},
      {"Province.Supprimer", personnes, [](L& l) { l.SProvince->Supprimer(l.Province); }},
      {"LienParente.Creer", {Droit::CreerParent}, [](L& l) { l.SLienParente->Creer(QStringLiteral("Oncle"), l.Cree); }},
      {"LienParente.ModifierLibelle", {Droit::ModifierParent},
       [](L& l) { l.SLienParente->ModifierLibelle(l.LienParente, QStringLiteral("Tata")); }},
      {"LienParente.SupprimerTableau", {Droit::SupprimerParent},
       [](L& l) { l.SLienParente->SupprimerTableau(V{l.LienParente}, O::OOT_ContinuerSiErreur); }},
      {"Lieu.Creer", personnes, [](L& l) { l.SLieu->Creer(QStringLiteral("Quimper"), l.Pays, l.Cree); }},
      {"Lieu.ModifierPaysTableau", personnes,
       [](L& l) { l.SLieu->ModifierPaysTableau(V{l.Lieu}, l.Pays, O::OOT_AnnulerSiErreur); }},
      {"Lieu.Supprimer", personnes, [](L& l) { l.SLieu->Supprimer(l.Lieu); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Operation);
    TStandServicesKS stand;
    L lignes(stand);
    // A right that opens none of these operations.
    stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    Ptr<IResultat> refus = ResultatLeve([&] { stand.AppelDistant([&] { c.Appel(lignes); }); });
    ASSERT_TRUE(refus);
    EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(refus.get()));
    EXPECT_TRUE(stand.Journal.isEmpty()) << stand.Journal.join(' ').toStdString();
    // One of its rights alone lets it through.
    stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({c.Droits.back()}));
    stand.AppelDistant([&] { c.Appel(lignes); });
    EXPECT_FALSE(stand.Journal.isEmpty());
  }
}

// The titles' bulk deletion checks its right once, before the first
// element: without it, under every option, the call raises the rights
// refusal itself (not a bulk result of refused elements) and every row
// stays; with it, every row goes and nothing is answered.
TEST(ServicesReferencePersonnes, SupprimerTableauRefuseAvantLePremierElement) {
  for (const O option : {O::OOT_AnnulerSiErreur, O::OOT_ContinuerSiErreur, O::OOT_ContinuerSiErreurRetourSucces}) {
    SCOPED_TRACE(int(option));
    TStandServicesKS stand;
    TXiCivilite& civilites = *stand.Base->XiCivilite();
    std::vector<uint32_t> numeros;
    for (const char* nom : {"M.", "Mme", "Dr"}) {
      TypeCivilite r{0, QString::fromUtf8(nom)};
      numeros.push_back(civilites.CreerArticle(r));
    }
    stand.Journaliser(&civilites, QStringLiteral("civ"));
    Ptr<IServiceCivilite> service = stand.Local<IServiceCivilite>();
    Connecter(stand, {Droit::ModifierCours});
    Ptr<IResultat> resultat;
    Ptr<IResultat> refus =
        ResultatLeve([&] { stand.AppelDistant([&] { resultat = service->SupprimerTableau(numeros, option); }); });
    ASSERT_TRUE(refus);
    EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(refus.get()));
    EXPECT_FALSE(Supports<IResultatOperationTableau>(refus.get()));
    EXPECT_FALSE(resultat);
    EXPECT_TRUE(stand.Journal.isEmpty()) << stand.Journal.join(' ').toStdString();
    EXPECT_EQ(civilites.NombreArticles(), 3);
    Connecter(stand, {Droit::ModifierParent});
    stand.AppelDistant([&] { resultat = service->SupprimerTableau(numeros, option); });
    EXPECT_EQ(bool(resultat), option == O::OOT_ContinuerSiErreurRetourSucces);
    EXPECT_EQ(civilites.NombreArticles(), 0);
  }
}

// Deleting a row still in use, by list: raised (and which refusal), or
// nothing done without an error; the row stays either way, and a row in
// no use goes.
TEST(ServicesReferencePersonnes, SupprimerUneLigneEncoreUtilisee) {
  using L = LignesReference;
  enum class Issue { ArticleParDefaut, SuppressionImpossible, Rien };
  struct Cas {
    const char* Liste;
    std::function<uint32_t(L&)> Utilisee;  // the row, after making a row that uses it
    std::function<uint32_t(L&)> Libre;     // another row, in no use
    std::function<void(L&, uint32_t)> Supprimer;
    std::function<bool(L&, uint32_t)> Existe;
    Issue Attendu;
  };
  // A guardian that names the rows of l, and a student born in its place.
  const auto utiliser = [](L& l) {
    TBaseXiKS& b = *l.Stand.Base;
    TypeResponsable r{};
    r.Nom = QStringLiteral("Durand");
    r.NumeroCivilite = l.Civilite;
    r.NumeroSituation = l.Situation;
    r.NumeroProfession = l.Profession;
    r.Adresse.NumeroPays = l.Pays;
    r.Adresse.NumeroProvince = l.Province;
    const uint32_t responsable = b.XiResponsable()->CreerArticle(r);
    const uint32_t eleve = test::TBaseKSTest::CreerDepuisDefauts(b.XiEleve(), [&](TypeEleve& e) {
      e.Nom = QStringLiteral("Durand");
      e.InfoNaissance.NumeroLieu = l.Lieu;
    });
    TypeRelationEleveResponsable rel{0, eleve, responsable, 1, l.LienParente};
    b.XiRelationEleveResponsable()->CreerArticle(rel);
  };
  const Cas cas[] = {
      {"civilites", [&](L& l) { utiliser(l); return l.Civilite; },
       [](L& l) { TypeCivilite r{0, QStringLiteral("Mlle")}; return l.Stand.Base->XiCivilite()->CreerArticle(r); },
       [](L& l, uint32_t n) { l.SCivilite->Supprimer(n); },
       [](L& l, uint32_t n) { return l.Stand.Base->XiCivilite()->ArticleExiste(n); }, Issue::ArticleParDefaut},
      {"situations", [&](L& l) { utiliser(l); return l.Situation; },
       [](L& l) { TypeSituation r{0, QStringLiteral("Veuf")}; return l.Stand.Base->XiSituation()->CreerArticle(r); },
       [](L& l, uint32_t n) { l.SSituation->Supprimer(n); },
       [](L& l, uint32_t n) { return l.Stand.Base->XiSituation()->ArticleExiste(n); }, Issue::Rien},
      {"professions", [&](L& l) { utiliser(l); return l.Profession; },
       [](L& l) { TypeProfession r{0, QStringLiteral("Marin")}; return l.Stand.Base->XiProfession()->CreerArticle(r); },
       [](L& l, uint32_t n) { l.SProfession->Supprimer(n); },
       [](L& l, uint32_t n) { return l.Stand.Base->XiProfession()->ArticleExiste(n); }, Issue::Rien},
      {"pays", [&](L& l) { utiliser(l); return l.Pays; },
       [](L& l) {
         TypePays r{0, QStringLiteral("IT"), QStringLiteral("Italie"), QStringLiteral("Italienne")};
         return l.Stand.Base->XiPays()->CreerArticle(r);
       },
       [](L& l, uint32_t n) { l.SPays->Supprimer(n); },
       [](L& l, uint32_t n) { return l.Stand.Base->XiPays()->ArticleExiste(n); }, Issue::SuppressionImpossible},
      {"provinces", [&](L& l) { utiliser(l); return l.Province; },
       [](L& l) { TypeProvince r{0, QStringLiteral("Alsace")}; return l.Stand.Base->XiProvince()->CreerArticle(r); },
       [](L& l, uint32_t n) { l.SProvince->Supprimer(n); },
       [](L& l, uint32_t n) { return l.Stand.Base->XiProvince()->ArticleExiste(n); }, Issue::SuppressionImpossible},
      {"lieux (lieu de naissance)", [&](L& l) { utiliser(l); return l.Lieu; },
       [](L& l) { TypeLieu r{0, 0, QStringLiteral("Morlaix")}; return l.Stand.Base->XiLieu()->CreerArticle(r); },
       [](L& l, uint32_t n) { l.SLieu->Supprimer(n); },
       [](L& l, uint32_t n) { return l.Stand.Base->XiLieu()->ArticleExiste(n); }, Issue::SuppressionImpossible},
      {"liens de parente", [&](L& l) { utiliser(l); return l.LienParente; },
       [](L& l) { TypeLienParente r{0, QStringLiteral("Oncle")}; return l.Stand.Base->XiLienParente()->CreerArticle(r); },
       [](L& l, uint32_t n) { l.SLienParente->Supprimer(n); },
       [](L& l, uint32_t n) { return l.Stand.Base->XiLienParente()->ArticleExiste(n); }, Issue::Rien},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Liste);
    TStandServicesKS stand;
    L l(stand);
    const uint32_t utilisee = c.Utilisee(l);
    const uint32_t libre = c.Libre(l);
    stand.Journal.clear();
    Ptr<IResultat> refus = ResultatLeve([&] { stand.AppelDistant([&] { c.Supprimer(l, utilisee); }); });
    switch (c.Attendu) {
      case Issue::ArticleParDefaut:
        ASSERT_TRUE(refus);
        EXPECT_EQ(refus->GetMessage(), "Le traitement n'est pas autorisé sur un article par défaut");
        break;
      case Issue::SuppressionImpossible:
        ASSERT_TRUE(refus);
        EXPECT_EQ(refus->GetMessage(), "Erreur(s) lors de la suppression d'un article");
        break;
      case Issue::Rien:
        EXPECT_FALSE(refus) << "a row in use is kept silently";
        break;
    }
    EXPECT_TRUE(c.Existe(l, utilisee));
    EXPECT_TRUE(stand.Journal.isEmpty());
    stand.AppelDistant([&] { c.Supprimer(l, libre); });
    EXPECT_FALSE(c.Existe(l, libre));
    // A row that does not exist (0 included) is refused as such.
    EXPECT_TRUE(LeveArticleInexistant([&] { c.Supprimer(l, 0); }));
    EXPECT_TRUE(LeveArticleInexistant([&] { c.Supprimer(l, 999); }));
  }
}

// The bulk options, through a client's call of the titles' bulk deletion
// over three titles whose second is still in use: what the call answers or
// raises, the successes, the failed numbers, and what the base keeps.
TEST(ServicesReferencePersonnes, LesOptionsDuTableau) {
  struct Cas {
    const char* Quoi;
    int Option;
    bool SecondUtilise;  // false: every element succeeds
    bool Vide;           // an empty array
    bool Leve;           // the call raises (the bulk result, or the context refusal)
    bool Resultat;       // the call answers a result
    int32_t Succes;
    std::vector<int> Echecs;  // positions in the array
    int Restants;             // titles left of the three
  };
  const Cas cas[] = {
      // The raised result still counts the first title, whose deletion the
      // call's rollback takes back: the base keeps all three.
      {"0, un refus", 0, true, false, true, false, 1, {1}, 3},
      {"1, un refus", 1, true, false, false, true, 2, {1}, 1},
      {"2, un refus", 2, true, false, false, true, 2, {1}, 1},
      {"0, tout passe", 0, false, false, false, false, 0, {}, 0},
      {"1, tout passe", 1, false, false, false, false, 0, {}, 0},
      {"2, tout passe", 2, false, false, false, true, 3, {}, 0},
      {"0, vide", 0, false, true, false, false, 0, {}, 3},
      {"1, vide", 1, false, true, false, false, 0, {}, 3},
      {"2, vide", 2, false, true, false, true, 0, {}, 3},
      {"3, hors limites", 3, false, false, true, false, 0, {}, 3},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandServicesKS stand;
    Connecter(stand, {Droit::ModifierEleve});
    TXiCivilite& civilites = *stand.Base->XiCivilite();
    std::vector<uint32_t> numeros;
    for (const char* nom : {"M.", "Mme", "Dr"}) {
      TypeCivilite r{0, QString::fromUtf8(nom)};
      numeros.push_back(civilites.CreerArticle(r));
    }
    if (c.SecondUtilise) {
      TypeResponsable r{};
      r.Nom = QStringLiteral("Durand");
      r.NumeroCivilite = numeros[1];
      stand.Base->XiResponsable()->CreerArticle(r);
    }
    Ptr<IServiceCivilite> distant = stand.Local<IServiceCivilite>();
    Ptr<IResultat> resultat;
    Ptr<IResultat> leve = ResultatLeve([&] {
      stand.AppelDistant([&] {
        resultat = distant->SupprimerTableau(c.Vide ? std::vector<uint32_t>{} : numeros, TypeOptionOperationTableau(c.Option));
      });
    });
    EXPECT_EQ(bool(leve), c.Leve);
    EXPECT_EQ(bool(resultat), c.Resultat);
    if (c.Option == 3) {
      ASSERT_TRUE(leve);
      EXPECT_EQ(leve->GetMessage(), "Contexte d'appel incorrect");
    }
    const Ptr<IResultat> tableau = leve && c.Option != 3 ? leve : resultat;
    if (tableau) {
      Ptr<IResultatOperationTableau> t = Supports<IResultatOperationTableau>(tableau.get());
      ASSERT_TRUE(t);
      EXPECT_EQ(t->NombreSucces(), c.Succes);
      TCardinalDynArray echecs;
      for (int p : c.Echecs) echecs.push_back(numeros[std::size_t(p)]);
      EXPECT_EQ(t->NumerosEnErreur(), echecs);
      if (!c.Echecs.empty()) {
        ASSERT_EQ(tableau->NbResultats(), 1);
        EXPECT_EQ(tableau->GetResultats()[0]->GetMessage(), "Le traitement n'est pas autorisé sur un article par défaut");
      }
    }
    EXPECT_EQ(civilites.NombreArticles(), c.Restants);
  }
}

// The runner's own transaction (operations that have one), called outside
// any remote call: under option 0 the first failure takes back what the
// earlier elements did; without it (or under option 1) they stay. An
// element that raises a plain exception is recorded as an error of the same message.
TEST(ServicesReferencePersonnes, LaTransactionPropreDuTableau) {
  struct Cas {
    const char* Quoi;
    TypeTransactionTableau Transaction;
    O Option;
    bool Leve;
    int Restants;  // of three rows, the second failing
  };
  const Cas cas[] = {
      {"propre, 0", TypeTransactionTableau::SiAnnulerSiErreur, O::OOT_AnnulerSiErreur, true, 3},
      {"propre, 1", TypeTransactionTableau::SiAnnulerSiErreur, O::OOT_ContinuerSiErreur, false, 1},
      {"aucune, 0", TypeTransactionTableau::Aucune, O::OOT_AnnulerSiErreur, true, 2},
      {"aucune, 2", TypeTransactionTableau::Aucune, O::OOT_ContinuerSiErreurRetourSucces, false, 1},
      {"toujours, 1", TypeTransactionTableau::Toujours, O::OOT_ContinuerSiErreur, false, 3},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandServicesKS stand;
    Ptr<IServiceCivilite> service = stand.Local<IServiceCivilite>();
    auto* s = dynamic_cast<TServiceCivilite*>(service.get());
    ASSERT_TRUE(s);
    TXiCivilite& civilites = *stand.Base->XiCivilite();
    std::vector<uint32_t> numeros;
    for (const char* nom : {"M.", "Mme", "Dr"}) {
      TypeCivilite r{0, QString::fromUtf8(nom)};
      numeros.push_back(civilites.CreerArticle(r));
    }
    Ptr<IResultat> resultat;
    Ptr<IResultat> leve = ResultatLeve([&] {
      resultat = ExecuterOperationTableau(*s, c.Transaction, TypeOperationTableau::Suppression, &civilites, numeros,
                                          c.Option, [&](uint32_t ANumero) -> Ptr<IResultat> {
                                            if (ANumero == numeros[1]) throw Exception(QStringLiteral("panne"));
                                            civilites.SupprimerArticle(ANumero);
                                            return nullptr;
                                          });
    });
    EXPECT_EQ(bool(leve), c.Leve);
    const Ptr<IResultat> tableau = leve ? leve : resultat;
    ASSERT_TRUE(tableau);
    ASSERT_EQ(tableau->NbResultats(), 1);
    EXPECT_EQ(tableau->GetResultats()[0]->GetMessage(), "panne");
    EXPECT_EQ(civilites.NombreArticles(), c.Restants);
  }
}

// The lists' own rules: countries share codes but not names nor
// nationalities; a place without a country; a country that does not
// exist leaves the base as it was; a kinship link replaced whole keeps
// its ident; the places' bulk country change.
TEST(ServicesReferencePersonnes, LesReglesDesListes) {
  TStandServicesKS stand;
  Connecter(stand, {Droit::ModifierEleve, Droit::ModifierParent, Droit::CreerParent});
  TBaseXiKS& b = *stand.Base;
  Ptr<IServicePays> pays = stand.Local<IServicePays>();
  uint32_t france = 0, belgique = 0, n = 0;
  pays->Creer(QStringLiteral("France"), QStringLiteral("Française"), QStringLiteral("F"), france);
  pays->Creer(QStringLiteral("Belgique"), QStringLiteral("Belge"), QStringLiteral("F"), belgique);
  EXPECT_NE(france, 0u);
  EXPECT_NE(belgique, 0u);
  EXPECT_ANY_THROW(pays->Creer(QStringLiteral("France"), QStringLiteral("Autre"), QStringLiteral("X"), n));
  EXPECT_ANY_THROW(pays->Creer(QStringLiteral("Autre"), QStringLiteral("Belge"), QStringLiteral("X"), n));
  EXPECT_EQ(b.XiPays()->NombreArticles(), 2);
  pays->ModifierNationalite(belgique, QStringLiteral("Belges"));
  EXPECT_EQ(b.XiPays()->Lire(belgique).Nationalite, "Belges");

  Ptr<IServiceLieu> lieux = stand.Local<IServiceLieu>();
  uint32_t brest = 0, liege = 0;
  lieux->Creer(QStringLiteral("Brest"), 0, brest);
  EXPECT_EQ(b.XiLieu()->Lire(brest).NumeroPays, 0u);
  lieux->Creer(QStringLiteral("Liège"), belgique, liege);
  EXPECT_EQ(b.XiLieu()->Lire(liege).NumeroPays, belgique);
  EXPECT_TRUE(LeveArticleInexistant([&] { stand.Local<IServiceLieu>()->Creer(QStringLiteral("Nulle part"), 77, n); }));
  EXPECT_EQ(b.XiLieu()->NombreArticles(), 2);
  EXPECT_EQ(lieux->ModifierPaysTableau(std::vector<uint32_t>{brest, liege}, france, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_EQ(b.XiLieu()->Lire(brest).NumeroPays, france);
  EXPECT_EQ(b.XiLieu()->Lire(liege).NumeroPays, france);

  Ptr<IServiceLienParente> liens = stand.Local<IServiceLienParente>();
  uint32_t tante = 0;
  liens->Creer(QStringLiteral("Tante"), tante);
  const uint32_t ident = b.XiLienParente()->Lire(tante).Ident;
  TypeLienParente nouveau{ident + 50, QStringLiteral("Grand-tante")};
  stand.Local<IServiceLienParente>()->Modifier(tante, nouveau);
  EXPECT_EQ(nouveau.Ident, ident);
  EXPECT_EQ(b.XiLienParente()->Lire(tante).Ident, ident);
  EXPECT_EQ(b.XiLienParente()->Lire(tante).Libelle, "Grand-tante");
}

// A new base's titles come from the real titles' service, as the server's
// own work (nobody connected): an empty stored block gets M., Mlle and Mme,
// each a creation the journal sees.
TEST(ServicesReferencePersonnes, LesCivilitesInitialesParLeService) {
  TStandServicesKS stand(TypeVersion{12, 0, 0, 0});
  TXiCivilite& civilites = *stand.Base->XiCivilite();
  ASSERT_EQ(civilites.NombreArticles(), 0);
  stand.Journaliser(&civilites, QStringLiteral("civ"));
  auto* descripteur = dynamic_cast<TNetXi*>(stand.NetBase->GetNetDonneeParNom(QStringLiteral("CIVILITE")));
  ASSERT_TRUE(descripteur);
  test::Banc<TBinaryFormatter> bloc;
  bloc.ChargerHexa("00 00 00 00 00 00 00 00");
  descripteur->Deserialiser(bloc.formateur, TFSTout::Class());
  QStringList noms;
  for (uint32_t n : civilites.Numeros()) noms << civilites.Lire(n).Nom;
  EXPECT_EQ(noms, (QStringList{"M.", "Mlle", "Mme"}));
  EXPECT_EQ(stand.Journal.size(), 3);
}

// The shared rule of default flags: a default can be set when none exists,
// setting one clears the others, setting the default again writes nothing,
// a missing row changes nothing.
TEST(ServicesReferencePersonnes, UnArticleParDefaut) {
  struct Cas {
    const char* Quoi;
    int DefautAvant;  // position of the default before (-1: none)
    int Choisi;       // position made the default (3: a row that does not exist)
    int DefautApres;
    int Ecritures;    // rows written
  };
  const Cas cas[] = {
      {"aucun defaut", -1, 1, 1, 1},
      {"un autre defaut", 0, 2, 2, 2},
      {"deja le defaut", 1, 1, 1, 0},
      {"ligne absente", 0, 3, 0, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandServicesKS stand;
    TXiSite& sites = *stand.Base->XiSite();
    std::vector<uint32_t> existants;
    for (uint32_t n : sites.Numeros()) existants.push_back(n);
    for (uint32_t n : existants) sites.SupprimerArticle(n);
    std::vector<uint32_t> numeros;
    for (int i = 0; i < 3; ++i) {
      TypeSite r{};
      r.Nom = QStringLiteral("Site %1").arg(i);
      r.EstParDefaut = i == c.DefautAvant;
      numeros.push_back(sites.CreerArticle(r));
    }
    stand.Journaliser(&sites, QStringLiteral("site"));
    const uint32_t choisi = c.Choisi < 3 ? numeros[std::size_t(c.Choisi)] : 99;
    if (c.Choisi < 3)
      DefinirArticleParDefaut(sites, choisi, &TypeSite::EstParDefaut);
    else
      EXPECT_TRUE(LeveArticleInexistant([&] { DefinirArticleParDefaut(sites, choisi, &TypeSite::EstParDefaut); }));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bool(sites.Lire(numeros[std::size_t(i)]).EstParDefaut), i == c.DefautApres) << i;
    EXPECT_EQ(stand.Journal.size(), c.Ecritures);
  }
}

}  // namespace services_reference_personnes_test
}  // namespace ks
