// The list of open bases: ranks, creation and removal with their events, the
// per-rank subscriber, and the globals that follow the in-memory bases.
#include "database/netbase/ListeNetBases.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <array>

#include "core/application/DictionnaireExtensions.h"
#include "database/base/BaseXi.h"
#include "database/netbase/NetBase.h"
#include "database/testing/NetBaseEssai.h"

namespace ks {
namespace liste_net_bases_test {
using essai::TBaseEssai;
using essai::TFichierNetBaseDisque;
using essai::TNetBaseEssai;
using essai::TSessionNetXi;

// Makes a test couple at the rank asked for; writes down the ranks; raises
// while Leve is set.
class TInstanciateurListeEssai : public TCustomInstanciateurBase {
  KS_CLASSE(TInstanciateurListeEssai, TCustomInstanciateurBase)
 public:
  std::vector<int32_t> Rangs;
  bool Leve = false;
  bool SansBase = false;

  void Instancier(int32_t AOption, std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) override {
    Rangs.push_back(AOption);
    ABaseXi = NouvelleBaseXi<TBaseEssai>(AOption);
    if (Leve) throw Exception(QStringLiteral("instanciation refusée"));
    if (SansBase) return;
    ANetBase = NouveauDetenu<TNetBaseEssai>(AOption, nullptr, this, 0, ABaseXi.get());
  }
  Ptr<IInterlocuteur> GetInterlocuteurPublication() override { return nullptr; }
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase*, TGestionnaireInvocateursMultiples*) override {
    return Nouveau<TFichierNetBaseDisque>();
  }
  Ptr<ISessionDeTravail> CreerSessionDeTravail(TGestionnaireInvocateursMultiples* AGestionnaire, TNetBase* ANetBase,
                                               IControleBase*) override {
    return Nouveau<TSessionNetXi>(AGestionnaire, static_cast<IInfosNetBase*>(ANetBase));
  }
};

// The planning's global (rank 0), a global of rank 2, and an array of three
// globals with a guard on each side.
TBaseXi* GPlanningListeEssai = nullptr;
TBaseXi* GRang2ListeEssai = nullptr;
std::array<TBaseXi*, 5> GTableauListeEssai{};

class TMajGlobalesListeEssai : public TMajGlobalesTablesXi {
  KS_CLASSE(TMajGlobalesListeEssai, TMajGlobalesTablesXi)
 protected:
  void DeclarerGlobales() override {
    Ajouter(0, &GPlanningListeEssai);
    Ajouter(2, &GRang2ListeEssai);
    AjouterTableau(std::span(GTableauListeEssai).subspan(1, 3));
  }
};

void ViderGlobalesListeEssai() {
  GPlanningListeEssai = nullptr;
  GRang2ListeEssai = nullptr;
  GTableauListeEssai.fill(nullptr);
}

// Writes down what a component hears: the list's events, the bases' own
// events and the work-session changes.
class TComposantEssai : public TObject {
  KS_CLASSE(TComposantEssai, TObject)
 public:
  explicit TComposantEssai(TListeNetBases* AListe = nullptr) : FListe(AListe) {}
  QStringList Journal;

  void SurListe(TypeEvenementListeBase AEvenement, TNetBase* ANetBase) {
    QString ligne = TPublisherListeBases::EvenementListeBases(AEvenement);
    if (FListe) ligne += QStringLiteral(" %1").arg(FListe->RangNetBase(ANetBase));
    // The base still exists when its removal is heard.
    if (AEvenement == TypeEvenementListeBase::ELB_Suppression) ligne += QStringLiteral(" ") + ANetBase->NomAffichage();
    Journal << ligne;
  }
  void SurBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement) {
    Journal << QStringLiteral("base %1 %2").arg(ANetBase->NomAffichage()).arg(int(AEvenement));
  }
  void SurSession(ISessionDeTravail* ASession) {
    Journal << QStringLiteral("session %1").arg(ASession->EstMarquee() ? 1 : 0);
  }

  std::unique_ptr<TAbonneurEvenementListeNetBase> Abonner(int32_t ARang, bool AAvecSession = true) {
    return std::make_unique<TAbonneurEvenementListeNetBase>(
        ARang, Methode<&TComposantEssai::SurListe>(this), Methode<&TComposantEssai::SurBase>(this),
        AAvecSession ? Methode<&TComposantEssai::SurSession>(this) : TSessionDeTravailAbonne());
  }

 private:
  TListeNetBases* FListe;
};

// The list, registered in the extension dictionary for the subscribers, with
// its default instanciator and the updater of the test globals.
class ListeNetBasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ViderGlobalesListeEssai();
    Instanciateur = Nouveau<TInstanciateurListeEssai>();
    Ptr<TMajGlobalesListeEssai> maj = Nouveau<TMajGlobalesListeEssai>();
    Liste = Nouveau<TListeNetBases>(Instanciateur.get(), maj.get());
    TSingletonDictionnaireExtensions::AjouterExtension(IListeNetBases::IID, static_cast<IListeNetBases*>(Liste.get()));
    Liste->GetPublisher()->AbonnerATout(Methode<&ListeNetBasesTest::SurPublication>(this));
  }
  void TearDown() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IListeNetBases::IID);
    Liste = nullptr;
    ViderGlobalesListeEssai();
  }

  // Every publication of the list, with the couple it carries.
  void SurPublication(TPublisher*, std::span<const QString> AEvenement, void* AArg) {
    auto* couple = static_cast<TypeCoupleBaseXiNetBase*>(AArg);
    Publications << QStringLiteral("%1 %2 %3")
                        .arg(AEvenement.size() == 1 ? AEvenement[0] : QStringLiteral("?"))
                        .arg(Liste->RangNetBase(couple->NetBase))
                        .arg(couple->BaseXi == couple->NetBase->BaseXi() ? QStringLiteral("couple")
                                                                         : QStringLiteral("dépareillé"));
  }

  TNetBase* Creer(int32_t ARang, const QString& ANom = QString()) {
    TNetBase* base = Liste->CreerNetBase(ARang, nullptr);
    base->SetNomAffichage(ANom.isEmpty() ? QStringLiteral("B%1").arg(ARang) : ANom);
    return base;
  }

  Ptr<TInstanciateurListeEssai> Instanciateur;
  Ptr<TListeNetBases> Liste;
  QStringList Publications;
};

TEST_F(ListeNetBasesTest, UneBaseCreeeAuRang3DUneListeVideLaisseLesRangs0A2Vides) {
  TNetBase* base = Liste->CreerNetBase(3, nullptr);

  ASSERT_NE(base, nullptr);
  EXPECT_EQ(Liste->Nombre(), 4);
  for (int32_t rang : {0, 1, 2, 4, -1}) {
    SCOPED_TRACE(rang);
    EXPECT_EQ(Liste->GetNetBase(rang), nullptr);
    EXPECT_EQ(Liste->GetBaseXi(rang), nullptr);
    EXPECT_FALSE(Liste->ExisteNetBase(rang));
  }
  EXPECT_TRUE(Liste->ExisteNetBase(3));
  EXPECT_EQ(Liste->GetBaseXi(3), base->BaseXi());
  EXPECT_EQ(Liste->RangNetBase(base), 3);
  // The instanciator was asked for the rank, which is the base's all-rights value.
  EXPECT_EQ(Instanciateur->Rangs, std::vector<int32_t>{3});
  EXPECT_EQ(base->GetValeurTousDroits(), 3);
  EXPECT_EQ(Publications, QStringList{QStringLiteral("ELB_AjoutCreation 3 couple")});

  // A second base at a lower rank leaves the list's length alone.
  Liste->CreerNetBase(1, nullptr);
  EXPECT_EQ(Liste->Nombre(), 4);
  EXPECT_EQ(Liste->RangNetBase(base), 3);
}

TEST_F(ListeNetBasesTest, UnInstanciateurDonneFaitLaBaseALaPlaceDeCeluiDeLaListe) {
  Ptr<TInstanciateurListeEssai> autre = Nouveau<TInstanciateurListeEssai>();
  TNetBase* base = Liste->CreerNetBase(0, autre.get());

  EXPECT_EQ(autre->Rangs, std::vector<int32_t>{0});
  EXPECT_TRUE(Instanciateur->Rangs.empty());
  EXPECT_EQ(base->Instanciateur(), autre.get());
  EXPECT_EQ(Liste->GetInstanciateur().get(), static_cast<IInstanciateurBase*>(Instanciateur.get()));
}

TEST_F(ListeNetBasesTest, PremierRangLibre) {
  struct TCas {
    std::vector<int32_t> Pleins;
    std::vector<int32_t> Retires;
    int32_t Exclu;
    int32_t Attendu;
  };
  const TCas cas[] = {
      {{}, {}, -1, 0},           // empty list
      {{}, {}, 0, 1},            // the length excluded
      {{3}, {}, -1, 0},          // ranks 0 to 2 empty
      {{3}, {}, 0, 1},           // the first empty one excluded
      {{0, 1, 2}, {}, 3, 4},     // full: the length, excluded, so one more
      {{0, 1, 2}, {}, 5, 3},     // full: the length
      {{0, 1, 2}, {}, -1, 3},    // full, nothing excluded
      {{0, 2}, {}, 1, 3},        // the only empty rank excluded
      {{0, 1, 2}, {1}, -1, 1},   // a removed base frees its rank
      {{0, 1, 2}, {2}, 2, 3},    // its rank excluded: the length
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(testing::Message() << "exclu " << c.Exclu << ", attendu " << c.Attendu);
    Liste->FermerToutes();
    for (int32_t rang : c.Pleins) Liste->CreerNetBase(rang, nullptr);
    for (int32_t rang : c.Retires) Liste->SupprimerNetBase(rang);
    EXPECT_EQ(Liste->PremierRangLibre(c.Exclu), c.Attendu);
  }
}

TEST_F(ListeNetBasesTest, LesEmplacementsDeLaListeRecenseeSansReferenceALaListe) {
  TNetBase* base = Creer(1);
  EXPECT_EQ(GetNetBaseOuverte(1), base);
  EXPECT_EQ(GetNetBaseOuverte(0), nullptr);   // an empty rank
  EXPECT_EQ(GetNetBaseOuverte(7), nullptr);   // beyond the list
  SupprimerNetBaseOuverte(0);                 // nothing to remove
  EXPECT_EQ(Publications, QStringList{QStringLiteral("ELB_AjoutCreation 1 couple")});
  SupprimerNetBaseOuverte(1);
  EXPECT_EQ(Publications.last(), QStringLiteral("ELB_Suppression 1 couple"));
  EXPECT_FALSE(Liste->ExisteNetBase(1));
  // Without a registered list: nil, and nothing removed.
  Creer(2);
  TSingletonDictionnaireExtensions::SupprimerExtension(IListeNetBases::IID);
  EXPECT_EQ(GetNetBaseOuverte(2), nullptr);
  SupprimerNetBaseOuverte(2);
  EXPECT_TRUE(Liste->ExisteNetBase(2));
}

TEST_F(ListeNetBasesTest, UneCreationRefuseeLaisseLaListeCommeElleEtait) {
  TNetBase* base = Creer(2);
  GRang2ListeEssai = nullptr;
  Publications.clear();

  // A rank that holds a base: the base stays, nobody is told.
  try {
    Liste->CreerNetBase(2, nullptr);
    FAIL() << "EListError attendue";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Une base est déjà ouverte au rang 2"));
  }
  EXPECT_EQ(Liste->GetNetBase(2), base);
  EXPECT_EQ(base->NomAffichage(), QStringLiteral("B2"));

  // A negative rank.
  EXPECT_THROW(Liste->CreerNetBase(-1, nullptr), ERangeError);

  // An instanciator that raises, or makes no base: the list does not grow.
  Instanciateur->Leve = true;
  EXPECT_THROW(Liste->CreerNetBase(6, nullptr), Exception);
  Instanciateur->Leve = false;
  Instanciateur->SansBase = true;
  EXPECT_EQ(Liste->CreerNetBase(7, nullptr), nullptr);

  EXPECT_EQ(Liste->Nombre(), 3);
  EXPECT_EQ(Liste->PremierRangLibre(-1), 0);
  EXPECT_TRUE(Publications.isEmpty());
  EXPECT_EQ(GRang2ListeEssai, nullptr);
}

TEST_F(ListeNetBasesTest, LaSuppressionEstPublieeAvantQueLaBaseSoitLiberee) {
  TComposantEssai composant(Liste.get());
  Creer(0, QStringLiteral("Planning"));
  Creer(1, QStringLiteral("Auxiliaire"));
  std::unique_ptr<TAbonneurEvenementListeNetBase> abonne = composant.Abonner(-1);
  TNetBase* base = Liste->GetNetBase(0);
  // The base's destruction, heard apart from the subscriber.
  InvocateurEvenementNetBase(base->Gestionnaire()).Ajouter(Methode<&TComposantEssai::SurBase>(&composant));
  TBaseXi* baseXi = Liste->GetBaseXi(0);
  ASSERT_EQ(GPlanningListeEssai, baseXi);
  Publications.clear();

  Liste->SupprimerNetBase(0);

  // The subscriber read the name and the rank of the base it was told about;
  // the globals were cleared first; the base went afterwards.
  EXPECT_EQ(Publications, QStringList{QStringLiteral("ELB_Suppression 0 couple")});
  EXPECT_EQ(composant.Journal, (QStringList{QStringLiteral("ELB_Suppression 0 Planning"),
                                            QStringLiteral("base Planning %1").arg(int(TypeEvenementNetBase::evt_DestructionBase))}));
  EXPECT_EQ(GPlanningListeEssai, nullptr);
  EXPECT_EQ(Liste->GetNetBase(0), nullptr);
  EXPECT_EQ(Liste->GetBaseXi(0), nullptr);
  EXPECT_EQ(Liste->Nombre(), 2);
  EXPECT_EQ(Liste->GetNetBase(1)->NomAffichage(), QStringLiteral("Auxiliaire"));

  // A rank without a base: nothing, nobody told.
  Publications.clear();
  for (int32_t rang : {0, 5, -1}) Liste->SupprimerNetBase(rang);
  EXPECT_TRUE(Publications.isEmpty());
}

TEST_F(ListeNetBasesTest, LeGlobalDuPlanningSuitLaBaseDuRang0) {
  TNetBase* planning = Creer(0);
  Creer(2);
  EXPECT_EQ(GPlanningListeEssai, planning->BaseXi());
  EXPECT_EQ(GRang2ListeEssai, Liste->GetBaseXi(2));
  EXPECT_EQ(GTableauListeEssai[1], planning->BaseXi());
  EXPECT_EQ(GTableauListeEssai[3], Liste->GetBaseXi(2));

  Liste->SupprimerNetBase(0);
  EXPECT_EQ(GPlanningListeEssai, nullptr);
  EXPECT_EQ(GTableauListeEssai[1], nullptr);
  EXPECT_EQ(GRang2ListeEssai, Liste->GetBaseXi(2));

  // A base at a rank beyond the array leaves the array and its guards alone.
  Creer(4);
  EXPECT_EQ(GTableauListeEssai[4], nullptr);
  EXPECT_EQ(GTableauListeEssai[0], nullptr);
}

TEST(MajGlobalesTablesXi, MettreAJourSuitLeRangDeChaqueGlobale) {
  TBaseXi* valeur = reinterpret_cast<TBaseXi*>(uintptr_t(0x1000));
  TBaseXi* ancien = reinterpret_cast<TBaseXi*>(uintptr_t(0x2000));
  struct TCas {
    int32_t Rang;
    // Expected: the global of rank 0, that of rank 2, the array's guards and elements.
    std::array<bool, 7> Changes;
  };
  const TCas cas[] = {
      {0, {true, false, false, true, false, false, false}},
      {2, {false, true, false, false, false, true, false}},
      {1, {false, false, false, false, true, false, false}},
      {3, {false, false, false, false, false, false, false}},   // beyond the array
      {-1, {false, false, false, false, false, false, false}},  // no rank
      {-2, {false, false, false, false, false, false, false}},  // the array's marker is not a rank
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Rang);
    TBaseXi* rang0 = ancien;
    TBaseXi* rang2 = ancien;
    std::array<TBaseXi*, 5> tableau;
    tableau.fill(ancien);
    Ptr<TMajGlobalesTablesXi> maj = Nouveau<TMajGlobalesTablesXi>();
    maj->Ajouter(0, &rang0);
    maj->Ajouter(2, &rang2);
    maj->AjouterTableau(std::span(tableau).subspan(1, 3));

    maj->MettreAJour(c.Rang, valeur);

    const std::array<TBaseXi*, 7> lus{rang0, rang2, tableau[0], tableau[1], tableau[2], tableau[3], tableau[4]};
    for (size_t i = 0; i < lus.size(); ++i) EXPECT_EQ(lus[i], c.Changes[i] ? valeur : ancien) << "place " << i;
  }
}

TEST(MajGlobalesTablesXi, LesGlobalesDUnProduitSontDeclareesALaConstruction) {
  Ptr<TMajGlobalesListeEssai> maj = Nouveau<TMajGlobalesListeEssai>();
  ASSERT_EQ(maj->Globales().size(), 3u);
  EXPECT_EQ(maj->Globales()[0].Infos, 0);
  EXPECT_EQ(maj->Globales()[0].ClasseXi, nullptr);
  EXPECT_EQ(maj->Globales()[2].Infos, cGlobaleXiTableauParRang);
  EXPECT_EQ(maj->Globales()[2].Nombre, 3);
}

TEST_F(ListeNetBasesTest, UnAbonneDuRang0IgnoreLesAutresRangs) {
  TComposantEssai composant(Liste.get());
  std::unique_ptr<TAbonneurEvenementListeNetBase> abonne = composant.Abonner(0);

  TNetBase* auxiliaire = Creer(1);
  auxiliaire->SetNomFichier(QStringLiteral("/tmp/auxiliaire.kal"), true);
  EXPECT_TRUE(composant.Journal.isEmpty());
  EXPECT_TRUE(abonne->BasesSuivies().empty());

  TNetBase* planning = Liste->CreerNetBase(0, nullptr);
  ASSERT_EQ(abonne->BasesSuivies(), std::vector<TNetBase*>{planning});
  // The base's own events and its work session reach the component now.
  planning->SetNomFichier(QStringLiteral("/tmp/Planning.kal"), true);
  planning->Session()->Marquer();
  Liste->SupprimerNetBase(1);
  EXPECT_EQ(composant.Journal,
            (QStringList{QStringLiteral("ELB_AjoutCreation 0"),
                         QStringLiteral("base Planning.kal %1").arg(int(TypeEvenementNetBase::evt_NomBaseChange)),
                         QStringLiteral("session 1")}));

  // Its removal is heard, then the handlers are taken off before the base goes.
  composant.Journal.clear();
  Liste->SupprimerNetBase(0);
  EXPECT_EQ(composant.Journal, QStringList{QStringLiteral("ELB_Suppression 0 Planning.kal")});
  EXPECT_TRUE(abonne->BasesSuivies().empty());
}

TEST_F(ListeNetBasesTest, UnAbonneDeTousLesRangsSuitChaqueBase) {
  TComposantEssai composant;
  std::unique_ptr<TAbonneurEvenementListeNetBase> abonne = composant.Abonner(-1, false);
  TNetBase* b0 = Creer(0);
  TNetBase* b3 = Creer(3);
  EXPECT_EQ(abonne->BasesSuivies(), (std::vector<TNetBase*>{b0, b3}));

  // Without a session handler, only the base events are attached.
  b3->Session()->Marquer();
  b3->SetNomFichier(QStringLiteral("/tmp/trois.kal"), true);
  EXPECT_EQ(composant.Journal,
            (QStringList{QStringLiteral("ELB_AjoutCreation"), QStringLiteral("ELB_AjoutCreation"),
                         QStringLiteral("base B3 %1").arg(int(TypeEvenementNetBase::evt_NomBaseChange))}));
}

TEST_F(ListeNetBasesTest, UnAbonneLibereNeLaissePasSesGestionnairesSurLaBase) {
  TNetBase* base = nullptr;
  {
    TComposantEssai composant;
    std::unique_ptr<TAbonneurEvenementListeNetBase> abonne = composant.Abonner(0);
    base = Creer(0);
    EXPECT_EQ(InvocateurEvenementNetBase(base->Gestionnaire()).Nombre(), 2);  // the component's and its own
    EXPECT_EQ(base->Gestionnaire().GetInvocateurMultiple<TSessionDeTravailChangeEvent>().Nombre(), 1);
  }
  // The component is gone: the base's events reach nobody, and the list's
  // events no subscriber.
  EXPECT_EQ(InvocateurEvenementNetBase(base->Gestionnaire()).Nombre(), 0);
  EXPECT_EQ(base->Gestionnaire().GetInvocateurMultiple<TSessionDeTravailChangeEvent>().Nombre(), 0);
  base->SetNomFichier(QStringLiteral("/tmp/Planning.kal"), true);
  Liste->SupprimerNetBase(0);
  Creer(0);
}

TEST_F(ListeNetBasesTest, UnAbonneSurvitAuxBasesFermeesSansEvenement) {
  TComposantEssai composant;
  std::unique_ptr<TAbonneurEvenementListeNetBase> abonne = composant.Abonner(-1);
  Creer(0);
  Creer(1);

  Liste->FermerToutes();

  // No list event; each base told its handlers it was going, and the
  // subscriber forgot it (freeing the subscriber afterwards touches nothing).
  const QString destruction = QString::number(int(TypeEvenementNetBase::evt_DestructionBase));
  EXPECT_EQ(composant.Journal, (QStringList{QStringLiteral("ELB_AjoutCreation"), QStringLiteral("ELB_AjoutCreation"),
                                            QStringLiteral("base B1 ") + destruction,
                                            QStringLiteral("base B0 ") + destruction}));
  EXPECT_TRUE(abonne->BasesSuivies().empty());
  abonne.reset();
}

TEST_F(ListeNetBasesTest, UnAbonneSansListeRecenseeEstRefuse) {
  TSingletonDictionnaireExtensions::SupprimerExtension(IListeNetBases::IID);
  TComposantEssai composant;
  EXPECT_THROW(composant.Abonner(0), Exception);
  // Registered again: the list hears nobody but the fixture.
  TSingletonDictionnaireExtensions::AjouterExtension(IListeNetBases::IID, static_cast<IListeNetBases*>(Liste.get()));
  Creer(0);
  EXPECT_TRUE(composant.Journal.isEmpty());
}

TEST_F(ListeNetBasesTest, FermerToutesLibereChaqueBaseSansRienPublier) {
  TComposantEssai composant;
  for (int32_t rang : {0, 2, 3}) {
    Creer(rang);
    InvocateurEvenementNetBase(Liste->GetNetBase(rang)->Gestionnaire())
        .Ajouter(Methode<&TComposantEssai::SurBase>(&composant));
  }
  Publications.clear();

  Liste->FermerToutes();

  EXPECT_EQ(composant.Journal.size(), 3);  // three destructions
  EXPECT_TRUE(Publications.isEmpty());
  EXPECT_EQ(Liste->Nombre(), 0);
  EXPECT_EQ(Liste->PremierRangLibre(-1), 0);
  // No global points to a freed base.
  EXPECT_EQ(GPlanningListeEssai, nullptr);
  EXPECT_EQ(GRang2ListeEssai, nullptr);
  for (TBaseXi* globale : GTableauListeEssai) EXPECT_EQ(globale, nullptr);

  // The list can be filled again.
  EXPECT_NE(Liste->CreerNetBase(0, nullptr), nullptr);
}

TEST_F(ListeNetBasesTest, LaListeLibereeFermeSesBases) {
  TComposantEssai composant;
  Creer(1);
  InvocateurEvenementNetBase(Liste->GetNetBase(1)->Gestionnaire())
      .Ajouter(Methode<&TComposantEssai::SurBase>(&composant));
  Publications.clear();

  TSingletonDictionnaireExtensions::SupprimerExtension(IListeNetBases::IID);
  Liste = nullptr;

  EXPECT_EQ(composant.Journal.size(), 1);
  EXPECT_TRUE(Publications.isEmpty());
}

// A subscriber that works on the list while it hears it: a base created at a
// higher rank (the list grows under the publication), the base removed again
// while its removal is heard (published and freed once).
class TReentrantListeEssai : public TObject {
  KS_CLASSE(TReentrantListeEssai, TObject)
 public:
  explicit TReentrantListeEssai(TListeNetBases* AListe) : FListe(AListe) {}
  int32_t Suppressions = 0;
  bool Leve = false;    // raises when it hears a removal
  bool Fermer = false;  // closes every base instead

  void SurListe(TPublisher*, std::span<const QString> AEvenement, void* AArg) {
    TNetBase* base = static_cast<TypeCoupleBaseXiNetBase*>(AArg)->NetBase;
    const int32_t rang = FListe->RangNetBase(base);
    if (AEvenement[0] == QStringLiteral("ELB_AjoutCreation") && rang < 10) {
      FListe->CreerNetBase(rang + 40, nullptr);
    } else if (AEvenement[0] == QStringLiteral("ELB_Suppression")) {
      ++Suppressions;
      if (Leve) throw Exception(QStringLiteral("refus"));
      if (Fermer)
        FListe->FermerToutes();
      else
        FListe->SupprimerNetBase(rang);
    }
  }

 private:
  TListeNetBases* FListe;
};

TEST_F(ListeNetBasesTest, UnAbonneQuiModifieLaListePendantLaPublication) {
  TReentrantListeEssai reentrant(Liste.get());
  Liste->GetPublisher()->AbonnerATout(Methode<&TReentrantListeEssai::SurListe>(&reentrant));

  TNetBase* base = Liste->CreerNetBase(1, nullptr);
  EXPECT_EQ(Liste->RangNetBase(base), 1);
  EXPECT_EQ(Liste->Nombre(), 42);
  EXPECT_TRUE(Liste->ExisteNetBase(41));

  Liste->SupprimerNetBase(1);
  EXPECT_EQ(reentrant.Suppressions, 1);  // the removal asked again from inside is the one under way
  EXPECT_FALSE(Liste->ExisteNetBase(1));
  EXPECT_TRUE(Liste->ExisteNetBase(41));

  // A subscriber that raises: the base stays, and can be removed afterwards.
  reentrant.Leve = true;
  EXPECT_THROW(Liste->SupprimerNetBase(41), Exception);
  EXPECT_TRUE(Liste->ExisteNetBase(41));
  reentrant.Leve = false;
  reentrant.Fermer = true;
  Liste->SupprimerNetBase(41);
  EXPECT_EQ(reentrant.Suppressions, 3);
  EXPECT_EQ(Liste->Nombre(), 0);
  Liste->GetPublisher()->Desabonner(Methode<&TReentrantListeEssai::SurListe>(&reentrant),
                                    std::span<const QString>());
}

TEST_F(ListeNetBasesTest, RangNetBaseDeNilOuDUneBaseEtrangere) {
  Creer(0);
  std::unique_ptr<TBaseXi> baseXi;
  Detenu<TNetBase> etrangere;
  Instanciateur->Instancier(0, baseXi, etrangere);

  EXPECT_EQ(Liste->RangNetBase(nullptr), -1);
  EXPECT_EQ(Liste->RangNetBase(etrangere.get()), -1);
  EXPECT_EQ(Liste->RangNetBase(Liste->GetNetBase(0)), 0);
  etrangere.reset();
}

TEST_F(ListeNetBasesTest, NomsEtEtatDUneBaseChargee) {
  TNetBase* base = Creer(1, QString());
  base->SetNomAffichage(QString());
  base->SetNomFichier(QStringLiteral("/srv/plannings/Lycee.kal"), true);

  // Not loaded: no names, even with a file name.
  EXPECT_FALSE(Liste->EstChargee(1));
  EXPECT_EQ(Liste->NomFichierNetBase(1), QString());
  EXPECT_EQ(Liste->NomNetBase(1), QString());
  EXPECT_EQ(Liste->DossierNetBase(1), QString());

  base->ActiverEtat(EtatNetBaseChargee);
  EXPECT_TRUE(Liste->EstChargee(1));
  EXPECT_EQ(Liste->NomFichierNetBase(1), QStringLiteral("Lycee.kal"));
  EXPECT_EQ(Liste->NomNetBase(1), QStringLiteral("Lycee.kal"));
  EXPECT_EQ(Liste->DossierNetBase(1), QStringLiteral("/srv/plannings/"));
  base->SetNomAffichage(QStringLiteral("Lycée Jean Moulin"));
  EXPECT_EQ(Liste->NomNetBase(1), QStringLiteral("Lycée Jean Moulin"));
  // The same through the list registered, for those who hold none.
  EXPECT_EQ(CheminNetBaseOuverte(1), QStringLiteral("/srv/plannings/Lycee.kal"));
  EXPECT_EQ(NomFichierNetBaseOuverte(1), QStringLiteral("Lycee.kal"));
  EXPECT_EQ(DossierNetBaseOuverte(1), QStringLiteral("/srv/plannings/"));
  EXPECT_EQ(CheminNetBaseOuverte(0), QString());
  EXPECT_EQ(PremierRangNetBaseOuverteLibre(), 0);
  EXPECT_EQ(ListeNetBasesOuvertes().get(), static_cast<IListeNetBases*>(Liste.get()));

  // Modified while its work session is marked.
  EXPECT_FALSE(Liste->EstModifiee(1));
  base->Session()->Marquer();
  EXPECT_TRUE(Liste->EstModifiee(1));
  EXPECT_TRUE(NetBaseOuverteModifiee(1));
  EXPECT_FALSE(NetBaseOuverteModifiee(0));
  base->Session()->Fermer();
  EXPECT_FALSE(Liste->EstModifiee(1));

  // Ranks without a base.
  for (int32_t rang : {0, 2, -1}) {
    SCOPED_TRACE(rang);
    EXPECT_FALSE(Liste->EstChargee(rang));
    EXPECT_FALSE(Liste->EstModifiee(rang));
    EXPECT_EQ(Liste->NomNetBase(rang), QString());
  }
}

TEST_F(ListeNetBasesTest, LaBasePublieeEstCelleDeLInstanciateur) {
  EXPECT_EQ(Liste->GetNetBasePubliee(), nullptr);
  TNetBase* base = Creer(0);
  Instanciateur->Publier(base);
  EXPECT_EQ(Liste->GetNetBasePubliee(), base);
  // Removing the base unpublishes it (the base's closing).
  Liste->SupprimerNetBase(0);
  EXPECT_EQ(Liste->GetNetBasePubliee(), nullptr);
}

TEST(PublisherListeBases, NomsDesEvenements) {
  const std::pair<TypeEvenementListeBase, QString> cas[] = {
      {TypeEvenementListeBase::ELB_AjoutCreation, QStringLiteral("ELB_AjoutCreation")},
      {TypeEvenementListeBase::ELB_AjoutManuel, QStringLiteral("ELB_AjoutManuel")},
      {TypeEvenementListeBase::ELB_Suppression, QStringLiteral("ELB_Suppression")},
  };
  for (const auto& [evenement, nom] : cas) {
    EXPECT_EQ(TPublisherListeBases::EvenementListeBases(evenement), nom);
    TypeEvenementListeBase lu = TypeEvenementListeBase::ELB_AjoutManuel;
    EXPECT_TRUE(TPublisherListeBases::QuelEvenementListeBases(nom, lu));
    EXPECT_EQ(lu, evenement);
  }
  TypeEvenementListeBase lu = TypeEvenementListeBase::ELB_AjoutManuel;
  EXPECT_FALSE(TPublisherListeBases::QuelEvenementListeBases(QStringLiteral("ELB_Inconnu"), lu));
  EXPECT_FALSE(TPublisherListeBases::QuelEvenementListeBases(QString(), lu));
  EXPECT_EQ(lu, TypeEvenementListeBase::ELB_AjoutManuel);
}

TEST_F(ListeNetBasesTest, UnAjoutManuelSeTraiteCommeUneCreation) {
  TComposantEssai composant(Liste.get());
  std::unique_ptr<TAbonneurEvenementListeNetBase> abonne = composant.Abonner(0);
  TNetBase* base = Creer(0);
  TypeCoupleBaseXiNetBase couple{base, base->BaseXi()};

  // Heard again, but attached once.
  Liste->GetPublisher()->NotifierEvenementListeBases(TypeEvenementListeBase::ELB_AjoutManuel, couple);
  EXPECT_EQ(abonne->BasesSuivies(), std::vector<TNetBase*>{base});
  EXPECT_EQ(InvocateurEvenementNetBase(base->Gestionnaire()).Nombre(), 2);
  EXPECT_EQ(composant.Journal.last(), QStringLiteral("ELB_AjoutManuel 0"));
}

}  // namespace liste_net_bases_test
}  // namespace ks
