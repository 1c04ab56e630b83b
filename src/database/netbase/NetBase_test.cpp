/*
 * Tests a net base from creation to destruction: its versions, states, names, verifier, file
 * operations and serialised form. NetBaseTest builds the base over a set of tables with an
 * instanciator and a file made for testing; a test drives the base, then compares the journals
 * those helpers kept, so the order of the calls is checked as well as the final state.
 * NetBaseVerificationTest adds the verification service to that setup. NetBaseFichiersTest calls
 * the static file functions on real files in a temporary folder, and the last test writes one base
 * and reads it into another. Library options, the verification service and the extension
 * dictionary are shared by the whole process, so the tests that change them put them back.
 */
#include "database/netbase/NetBase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/options/OptionsLibrairies.h"
#include "core/system/Fichiers.h"
#include "core/testing/FichiersTest.h"
#include "core/testing/FormateursTest.h"
#include "database/base/BaseXi.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/formats/NetFormatter.h"
#include "database/donnees/NetXi.h"
#include "database/testing/FichierNetBaseEssai.h"
#include "database/testing/NetBaseEssai.h"
#include "database/verification/VerificationBase.h"

namespace ks {
namespace netbase_test {
using essai::TBaseEssai;
using essai::TFichierNetBaseDisque;
using essai::TInstanciateurEssai;
using essai::TNetBaseEssai;
using essai::TNetXiSalles;
using test::EcrireFichier;
using test::LireFichier;

// Writes down the base events it hears, with the number of items left at that moment.
struct TEcouteurNetBase {
  // One entry per event, the event number then the item count, such as "N items=0" once the items
  // are gone.
  QStringList Recus;
  void Recevoir(TNetBase* ABase, TypeEvenementNetBase AEvenement) {
    // The count is asked of the base during the call, so it shows how far the base had got when it
    // sent the event.
    Recus << QStringLiteral("%1 items=%2").arg(int(AEvenement)).arg(ABase->NombreNetDonnees());
  }
  // The returned method is bound to this listener: either the base must go first, or the method
  // must be removed before the listener dies.
  TEvenementNetBase Methode() { return ks::Methode<&TEcouteurNetBase::Recevoir>(this); }
};

// A test base over the rooms, built by the test instanciator.
class NetBaseTest : public ::testing::Test {
 protected:
  // The tests pass state bits here, such as 1u << EtatNetBaseFluxRecu, and read them back with
  // Etats(); Flags() is a separate value. Bases made by this method share the fixture's tables and
  // instanciator, and therefore its journal.
  Detenu<TNetBaseEssai> NouvelleBase(uint32_t AFlags = 0) {
    return NouveauDetenu<TNetBaseEssai>(0, &Application, Instanciateur.get(), AFlags, BaseXi.get());
  }
  TFichierNetBaseDisque& Fichier() { return *Instanciateur->Fichier; }
  // Looks the item up at each call, because SetVersions may create the items again and leave an
  // older pointer stale. The result is null when the version has no rooms.
  TNetXiSalles* Salles() { return static_cast<TNetXiSalles*>(Base->GetNetDonneeParNom(QStringLiteral("Salles"))); }

  // The declaration order matters: Base is built last from the three members above it and is
  // destroyed first, while they still exist.
  std::unique_ptr<TBaseEssai> BaseXi = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInstanciateurEssai> Instanciateur = Nouveau<TInstanciateurEssai>();
  TGestionnaireInvocateursMultiples Application;
  Detenu<TNetBaseEssai> Base = NouvelleBase();
};

TEST_F(NetBaseTest, LaCreationPrendDeLInstanciateurLeFichierLaSessionEtLeContexte) {
  ASSERT_NE(Instanciateur->Fichier, nullptr);
  EXPECT_EQ(Base->GetFichierNetBase(), static_cast<IFichierNetBase*>(Instanciateur->Fichier));
  EXPECT_NE(Base->Session(), nullptr);
  EXPECT_NE(Base->ContexteSerialisation(), nullptr);
  // No formatter-class list: no command reader-writer.
  EXPECT_EQ(Base->ListeNetFormatterClass(), nullptr);
  EXPECT_EQ(Base->LectureEcritureCommandes(), nullptr);
  EXPECT_EQ(Base->Instanciateur(), Instanciateur.get());
  EXPECT_EQ(Base->NombreNetDonnees(), 0);
  EXPECT_TRUE(Base->GetVersionDonnees().Numeros.empty());
  EXPECT_TRUE(Base->NomFichier().isEmpty());
  EXPECT_FALSE(Base->EstBaseExemple());
  EXPECT_FALSE(Base->EstChargee());
  EXPECT_FALSE(Base->GetServeurActif());
  EXPECT_FALSE(Base->GetEnregistrementCommandes());

  // The option is global and is read while the base is built, so it is set just before and the
  // options are initialised again before anything is checked.
  OptionsLibrairies.netbase.NouvelleBaseCommeExemple = true;
  Detenu<TNetBaseEssai> exemple = NouvelleBase();
  InitialiserOptionsLibrairies();
  EXPECT_TRUE(exemple->EstBaseExemple());
  EXPECT_FALSE(exemple->GetFlagBase0());
  // Setting one flag and clearing the other must leave cFlagNetBase0 alone in the mask, which
  // shows that each setter touches only its own bit.
  exemple->SetFlagBase0(true);
  exemple->SetBaseExemple(false);
  EXPECT_EQ(exemple->Flags(), cFlagNetBase0);
}

TEST_F(NetBaseTest, LaDestructionFermeLibereLesDonneesPuisLAnnonceEnDernier) {
  // Version 2.0 gives the base one item, the rooms, which also becomes the persistence of its
  // table; the destruction has to undo both.
  Base->SetVersions({2, 0}, false);
  ASSERT_EQ(Base->NombreNetDonnees(), 1);
  ASSERT_EQ(BaseXi->Salles->GetPersistance().get(), static_cast<IPersistanceXi*>(Salles()));
  TEcouteurNetBase ecouteur;
  InvocateurEvenementNetBase(Base->Gestionnaire()).Ajouter(ecouteur.Methode());
  Base.reset();
  EXPECT_EQ(Instanciateur->Journal, QStringList{"AvantFermeture"});
  // Exactly one event, with no item left: the items were freed before the destruction was
  // announced.
  EXPECT_EQ(ecouteur.Recus, QStringList{QStringLiteral("%1 items=0").arg(int(TypeEvenementNetBase::evt_DestructionBase))});
  // The descriptor gave its table back.
  EXPECT_EQ(BaseXi->Salles->GetPersistance(), nullptr);
}

TEST_F(NetBaseTest, UnEtatActiveOuDesactiveDeuxFoisNeSeSignaleQuUneFois) {
  Base->SetVersions({2, 0}, false);
  // The second call of each pair changes nothing, so neither the descriptors nor the file may hear
  // it.
  Base->ActiverEtat(EtatNetBaseEnvoiPartiel);
  Base->ActiverEtat(EtatNetBaseEnvoiPartiel);
  EXPECT_TRUE(Base->EtatActif(EtatNetBaseEnvoiPartiel));
  Base->DesactiverEtat(EtatNetBaseEnvoiPartiel);
  Base->DesactiverEtat(EtatNetBaseEnvoiPartiel);
  EXPECT_FALSE(Base->EtatActif(EtatNetBaseEnvoiPartiel));
  Base->ActiverEtat(EtatNetBaseEcriture);
  // Descriptors hear before the state is added and after it is removed.
  EXPECT_EQ(Salles()->Journal, (QStringList{"EtatActive 8 0", "EtatDesactive 8 0", "EtatActive 1 0"}));
  // The file hears the start and the end of a partial send, but the write state activated last
  // leaves no entry. "Declarer Salles" dates from SetVersions.
  EXPECT_EQ(Fichier().Journal, (QStringList{"Declarer Salles", "DebutEnvoiPartiel", "FinEnvoiPartiel"}));
  // Etats() is a mask with one bit per state, so the partial send must have left no bit behind.
  EXPECT_EQ(Base->Etats(), 1u << EtatNetBaseEcriture);
}

TEST_F(NetBaseTest, LesVersionsSuiventLeursRegles) {
  struct Cas {
    const char* Nom;
    // State bits the base is created with; the four booleans at the end are the expected results.
    uint32_t Etats;
    TypeVersion Initiale;
    TypeVersion Nouvelle;
    bool CreerConvertisseurs;
    bool Convertisseurs;
    bool NouvelIdentifiant;
    // True when the new version makes the base create its items again, seen as one more in
    // Creations.
    bool Recreees;
  };
  const Cas cas[] = {
      {"même version", 0, {2, 1, 0}, {2, 1, 0}, true, false, false, false},
      {"mêmes trois premiers numéros", 0, {2, 1, 0, 5}, {2, 1, 0, 7}, true, true, false, false},
      {"sans convertisseurs demandés", 0, {2, 1, 0}, {2, 2, 0}, false, false, true, true},
      {"version mineure suivante", 0, {2, 1, 5}, {2, 2, 0}, true, true, true, true},
      {"même mineure, autre correctif", 0, {2, 1, 5}, {2, 1, 7}, true, true, false, true},
      {"version plus ancienne", 0, {2, 2, 0}, {2, 1, 0}, true, true, false, true},
      {"flux reçu", 1u << EtatNetBaseFluxRecu, {2, 1}, {2, 2}, true, false, true, true},
      {"flux reçu complet", (1u << EtatNetBaseFluxRecu) | (1u << EtatNetBaseFluxRecuComplet), {2, 1}, {2, 2}, true,
       true, true, true},
      {"version vide", 0, {2, 1}, {}, true, false, false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Detenu<TNetBaseEssai> base = NouvelleBase(c.Etats);
    // Puts the base at the initial version without converters, so that any converter found later
    // comes from the second call.
    base->SetVersions(c.Initiale, false);
    ASSERT_EQ(base->Convertisseurs(), nullptr);
    // A recognisable value: if it is still there after the second call, the identifier was not
    // renewed.
    base->SetIdentifiant(QStringLiteral("ID"));
    // Taken after the first SetVersions, which creates items too, so that only the second call is
    // counted.
    const int32_t creations = base->Creations;
    base->SetVersions(c.Nouvelle, c.CreerConvertisseurs);
    EXPECT_EQ(base->Convertisseurs() != nullptr, c.Convertisseurs);
    EXPECT_EQ(base->Identifiant() != QStringLiteral("ID"), c.NouvelIdentifiant);
    EXPECT_EQ(base->Creations - creations, c.Recreees ? 1 : 0);
    // A single call sets the data, file and save versions together, even to an empty version.
    EXPECT_TRUE(base->GetVersionDonnees() == c.Nouvelle);
    EXPECT_TRUE(base->GetVersionFichier() == c.Nouvelle);
    EXPECT_TRUE(base->VersionSauvegarde() == c.Nouvelle);
    // The items of the version: the rooms from 2 on; none for an empty version.
    EXPECT_EQ(base->NombreNetDonnees(), c.Nouvelle.Numeros.empty() ? 0 : 1);
    if (c.NouvelIdentifiant) {
      EXPECT_EQ(base->Identifiant().size(), 38);
    }
  }
}

TEST_F(NetBaseTest, UneTableAbsenteDeLaVersionDonneQuandMemeDesIdents) {
  // In version 2.5 only the rooms exist as a net table; Amphis enters the base with version 3.0.
  Base->SetVersions({2, 5}, true);
  ASSERT_EQ(Base->NombreNetTables(), 1);
  EXPECT_EQ(Base->GetNetTableParNum(0), Salles());
  EXPECT_EQ(Salles()->Convertisseurs(), Base->Convertisseurs());
  EXPECT_EQ(BaseXi->Salles->GetPersistance()->Nom(), "Salles");
  // A table that the version does not know still gets a persistence, a temporary one, so that rows
  // can be created in it.
  EXPECT_EQ(BaseXi->Amphis->GetPersistance()->Nom(), "TTableAmphis_tmp");
  essai::TypeSalle a{0, "A", 1};
  BaseXi->Amphis->CreerArticle(a);
  // The row went in with Ident 0, and the temporary persistence gave it the first number, 1.
  EXPECT_EQ(a.Ident, 1u);

  Base->SetVersions({3, 0}, false);
  ASSERT_EQ(Base->NombreNetTables(), 2);
  EXPECT_EQ(Base->GetNetTableParNum(1)->NomDonnee(), "Amphis");
  // The real descriptor has taken the place of the temporary one.
  EXPECT_EQ(BaseXi->Amphis->GetPersistance()->Nom(), "Amphis");
  // The rooms are declared twice because the second SetVersions created them again; the temporary
  // persistence of Amphis was never declared to the file.
  EXPECT_EQ(Fichier().Journal, (QStringList{"Declarer Salles", "Declarer Salles", "Declarer Amphis"}));
}

// Names of version 1 items: "AnciennesSalles" became "Salles".
class TTranslateurNomsEssai : public TObjetInterfacable, public virtual INetTranslateurNomNetDonnee {
  KS_CLASSE(TTranslateurNomsEssai, TObjetInterfacable)
  KS_INTERFACES(INetTranslateurNomNetDonnee)
 public:
  TTranslateurNomsEssai() : TObjetInterfacable(true) {}
  void TraduireNomNetDonnee(const QString& ANom, const TypeVersion& AVersion, QString& ANomTraduit) override {
    // Both conditions must hold, otherwise the name comes back unchanged: "AnciennesSalles" gives
    // "Salles" for 1.4 and stays as it is for 2.0.
    ANomTraduit = AVersion.VersionMajeure() == 1 && ANom == "AnciennesSalles" ? QStringLiteral("Salles") : ANom;
  }
};

TEST_F(NetBaseTest, UnNomDejaEnregistreEstRefuseEtLeTraducteurRetrouveLesAnciensNoms) {
  Base->SetVersions({2, 0}, false);
  // Kept to check that the refusal, and later the change of file version, leave the very same
  // descriptor in place.
  TNetXiSalles* salles = Salles();
  EXPECT_THROW(Base->AjouterNetDonnee(NouveauDetenu<TNetXiSalles>(Base.get(), TypeVersion{2, 0}, Base->Session(),
                                                                 QStringLiteral("Salles"), nullptr, BaseXi.get())),
               EListError);
  EXPECT_EQ(Base->NombreNetDonnees(), 1);
  EXPECT_EQ(Base->NombreNetTables(), 1);
  EXPECT_EQ(Salles(), salles);
  // The refused descriptor was built over the same table, yet the table still has the first one as
  // its persistence.
  EXPECT_EQ(BaseXi->Salles->GetPersistance().get(), static_cast<IPersistanceXi*>(salles));

  EXPECT_EQ(Base->GetNetDonneeParNom(QStringLiteral("AnciennesSalles")), nullptr);
  // The temporary Ptr ends with this statement, so the lookups below rely on the base holding the
  // translator itself.
  Base->SetTranslateurNoms(Nouveau<TTranslateurNomsEssai>().get());
  // The lookup translates names according to the version of the file. Changing that version alone
  // does not create the items again, so the pointer saved above remains valid.
  Base->SetVersionFichier({1, 4});
  EXPECT_EQ(Base->GetNetDonneeParNom(QStringLiteral("AnciennesSalles")), salles);
  Base->SetVersionFichier({2, 0});
  EXPECT_EQ(Base->GetNetDonneeParNom(QStringLiteral("AnciennesSalles")), nullptr);
}

TEST_F(NetBaseTest, LeCheminRefuseParLeFichierLaisseLaBaseCommeElleEtait) {
  QTemporaryDir dossier;
  const QString premier = dossier.path() + "/Plan.kal";
  const QString second = dossier.path() + "/Refus.kal";
  TEcouteurNetBase ecouteur;
  InvocateurEvenementNetBase(Base->Gestionnaire()).Ajouter(ecouteur.Methode());

  EXPECT_TRUE(Base->SetNomFichier(premier, false));
  EXPECT_EQ(Base->NomFichier(), premier);
  EXPECT_EQ(Fichier().GetNomFichier(), premier);
  EXPECT_EQ(Base->NomAffichage(), "Plan.kal");
  // Giving the current name again succeeds but sends no event, as the count below shows.
  EXPECT_TRUE(Base->SetNomFichier(premier, false));

  // Makes the test file refuse this path; the base must then keep its old name, and so must the
  // file.
  Fichier().NomsRefuses << second;
  EXPECT_FALSE(Base->SetNomFichier(second, false));
  EXPECT_EQ(Base->NomFichier(), premier);
  EXPECT_EQ(Fichier().GetNomFichier(), premier);
  // One change, one event.
  EXPECT_EQ(ecouteur.Recus.size(), 1);

  // Only kept: expanded against the current folder, the file not told.
  EXPECT_TRUE(Base->SetNomFichier(QStringLiteral("Relatif.kal"), true));
  EXPECT_EQ(Base->NomFichier(), QDir::currentPath() + "/Relatif.kal");
  EXPECT_EQ(Fichier().GetNomFichier(), premier);
  EXPECT_EQ(ecouteur.Recus.size(), 2);
  // A display name set by hand takes precedence over the one drawn from the path.
  Base->SetNomAffichage(QStringLiteral("Planning 2026"));
  EXPECT_EQ(Base->NomAffichage(), "Planning 2026");
  // The listener is a local and dies before the fixture's base, whose destruction event would
  // otherwise reach a dead object.
  InvocateurEvenementNetBase(Base->Gestionnaire()).Enlever(ecouteur.Methode());
}

TEST_F(NetBaseTest, LaCopieDeTravailReprendLIdentiteSansDevenirLaPersistanceDesTables) {
  Base->SetVersions({2, 0}, false);
  Base->SetIdentifiant(QStringLiteral("{ID}"));
  Base->SetBaseExemple(true);
  Base->SetProduitFormat(4);
  Base->SetNomFichier(QStringLiteral("/tmp/Plan.kal"), false);
  // The copy keeps a pointer to its source; as a local it is destroyed before the fixture's Base.
  Detenu<TNetBase> copie = Base->CreerCopieTravail();
  // The declared type is TNetBase, but the copy has the real class of its source.
  EXPECT_EQ(&copie->ClassType(), &TNetBaseEssai::Class());
  // The copy starts with this single state, and without an instanciator.
  EXPECT_EQ(copie->Etats(), 1u << EtatNetBaseCopieDeTravail);
  EXPECT_EQ(copie->Source(), Base.get());
  EXPECT_EQ(copie->Instanciateur(), nullptr);
  EXPECT_EQ(copie->Identifiant(), "{ID}");
  EXPECT_TRUE(copie->EstBaseExemple());
  EXPECT_EQ(copie->ProduitFormat(), 4);
  EXPECT_EQ(copie->NomFichier(), "/tmp/Plan.kal");
  EXPECT_TRUE(copie->GetVersionDonnees() == (TypeVersion{2, 0}));
  EXPECT_EQ(copie->BaseXi(), BaseXi.get());

  // The copy works on the same tables as its source and creates its own descriptor for the rooms
  // here. The table must nevertheless keep the source's descriptor as its persistence, or its
  // changes would go to the copy.
  copie->SetVersions({2, 1}, false);
  ASSERT_EQ(copie->NombreNetTables(), 1);
  EXPECT_EQ(BaseXi->Salles->GetPersistance().get(), static_cast<IPersistanceXi*>(Salles()));
}

TEST_F(NetBaseTest, ViderBaseVideLesTablesPuisPrevientLInstanciateurSaufPourUnFluxRecu) {
  essai::TypeSalle a{0, "A", 1};
  BaseXi->Salles->CreerArticle(a);
  Base->ViderBase();
  EXPECT_EQ(BaseXi->Salles->NombreArticles(), 0);
  EXPECT_EQ(Instanciateur->Journal, QStringList{"ApresOuverture"});

  // This base shares the instanciator, so a journal still holding one entry proves that emptying a
  // received base reports nothing.
  Detenu<TNetBaseEssai> recue = NouvelleBase(1u << EtatNetBaseFluxRecu);
  recue->ViderBase();
  EXPECT_EQ(Instanciateur->Journal, QStringList{"ApresOuverture"});
}

TEST_F(NetBaseTest, LaValiditeDuFichierOuvertSeRepondSansExceptionEtLeControleSignaleLEnregistrement) {
  // The argument says whether a closed file may be reopened. With the file closed, false answers
  // no at once, while true gives the result of the reopening.
  EXPECT_TRUE(Base->FichierOuvertValide(false));
  Fichier().Ouvert = false;
  EXPECT_FALSE(Base->FichierOuvertValide(false));
  Fichier().ReouvertureReussie = false;
  EXPECT_FALSE(Base->FichierOuvertValide(true));
  Fichier().ReouvertureReussie = true;
  EXPECT_TRUE(Base->FichierOuvertValide(true));

  struct TEcouteurEnregistrement {
    int Appels = 0;
    void Recevoir(TNetBase*) { ++Appels; }
  } ecouteur;
  Base->SetSurEnregistrementActif(Methode<&TEcouteurEnregistrement::Recevoir>(&ecouteur));
  IControleBase* controle = Base.get();
  controle->SetEnregistrementCommandes(true);
  controle->SetEnregistrementCommandes(false);
  controle->SetServeurActif(true);
  // Three settings were changed and the listener was called once: neither stopping the recording
  // nor starting the server adds a call.
  EXPECT_EQ(ecouteur.Appels, 1);
  EXPECT_FALSE(controle->GetEnregistrementCommandes());
  EXPECT_TRUE(controle->GetServeurActif());
  IBaseDeDonnees* donnees = Base.get();
  EXPECT_FALSE(donnees->TousDroits());
  EXPECT_FALSE(donnees->TransactionEnCours());
  EXPECT_TRUE(NouvelleBase()->GetValeurTousDroits() == 0);
}

// A base verifier without table verifiers that says when it is freed.
class TVerificateurNetBaseEssai : public TVerificateurBase {
  KS_CLASSE(TVerificateurNetBaseEssai, TVerificateurBase)
 public:
  TVerificateurNetBaseEssai(TBaseXi* ABaseXi, bool* ALibere) : TVerificateurBase(ABaseXi, false, 0), FLibere(ALibere) {}

 protected:
  void DeclarerVerificateursTables() override {}
  // Runs when the verifier is released by its owner, even if a Ptr still refers to it; the test
  // depends on this to tell release from the last reference.
  void Destroy() override {
    *FLibere = true;
    TVerificateurBase::Destroy();
  }

 private:
  // Points to a bool of the test, which is declared before the verifier and therefore outlives it.
  bool* FLibere;
};

class NetBaseVerificationTest : public NetBaseTest {
 protected:
  // Clears the process-wide service after each test. TearDown runs before the fixture's members
  // are destroyed, and the test below has released its base by then.
  void TearDown() override { TSingletonVerifiables::Finaliser(); }
  // Whether AVerifiable is registered in the verification service (left as it was).
  static bool Inscrit(IVerifiable* AVerifiable) {
    // The removal itself gives the answer: it fails for an unknown verifiable, and one that was
    // found is added back.
    if (!TSingletonVerifiables::Enlever(TSingletonVerifiables::Class(), AVerifiable)) return false;
    TSingletonVerifiables::Ajouter(TSingletonVerifiables::Class(), AVerifiable);
    return true;
  }
};

TEST_F(NetBaseVerificationTest, LeVerificateurEstInscritRemplaceEtRetireAvecLaBase) {
  EXPECT_EQ(Base->GetVerifiable(), nullptr);
  bool premierLibere = false;
  bool secondLibere = false;
  Detenu<TVerificateurNetBaseEssai> premier = NouveauDetenu<TVerificateurNetBaseEssai>(BaseXi.get(), &premierLibere);
  // Kept so that the freed verifiers can still be asked for.
  const Ptr<IVerifiable> gardePremier = premier.get();
  // Ownership passes to the base and premier is left empty, hence the checks through gardePremier.
  Base->SetVerificateur(std::move(premier));
  EXPECT_EQ(Base->GetVerifiable(), gardePremier);
  EXPECT_TRUE(Inscrit(gardePremier.get()));

  Detenu<TVerificateurNetBaseEssai> second = NouveauDetenu<TVerificateurNetBaseEssai>(BaseXi.get(), &secondLibere);
  const Ptr<IVerifiable> gardeSecond = second.get();
  Base->SetVerificateur(std::move(second));
  // The replaced verifier is released and withdrawn during the call, although gardePremier still
  // refers to it.
  EXPECT_TRUE(premierLibere);
  EXPECT_FALSE(Inscrit(gardePremier.get()));
  EXPECT_TRUE(Inscrit(gardeSecond.get()));
  EXPECT_EQ(Base->GetVerifiable(), gardeSecond);

  // Destroying the base must also withdraw its verifier, or the service would keep one whose base
  // is gone.
  Base.reset();
  EXPECT_TRUE(secondLibere);
  EXPECT_FALSE(Inscrit(gardeSecond.get()));
}

// ---------------------------------------------------------------------------
// The base's files, on real files in a temporary folder.

class NetBaseFichiersTest : public ::testing::Test {
 protected:
  // ARelatif takes no leading slash, since the separator is added here.
  QString Chemin(const QString& ARelatif) const { return Dossier.path() + u'/' + ARelatif; }
  // F/Nom.kal with its users' files (and a sub-folder, never listed).
  void CreerBaseSource() {
    // The companion folder of a base is its path without the extension: F/Nom.kal goes with F/Nom,
    // whose UTILISATEURS folder holds the users' files.
    EcrireFichier(Chemin("F/Nom.kal"), "base");
    EcrireFichier(Chemin("F/Nom/UTILISATEURS/01_00000001_00.util"), "u1");
    EcrireFichier(Chemin("F/Nom/UTILISATEURS/01_00000001_00.imp"), "i1");
    QDir().mkpath(Chemin("F/Nom/UTILISATEURS/sous"));
  }
  // ABase is the companion folder, not the .kal file. The names are returned in sorted order, .imp
  // before .util, so callers sort their own list before comparing.
  QStringList Utilisateurs(const QString& ABase) const {
    QStringList noms{ABase + "/UTILISATEURS/01_00000001_00.imp", ABase + "/UTILISATEURS/01_00000001_00.util"};
    return noms;
  }

  // Deletes the folder and its content when the fixture is destroyed, so each test starts from an
  // empty one.
  QTemporaryDir Dossier;
};

TEST_F(NetBaseFichiersTest, LesExtensionsAnnexesSontDansLeurOrdre) {
  // The lists are compared in order, so a moved extension fails the test just as a missing one
  // does.
  EXPECT_EQ(TNetBase::ExtensionsFichiersAnnexes(),
            (QStringList{".sem", ".bak", ".tmp", ".zip", ".sav", ".ivb", ".arch", ".cfg", ".sauv", ".~kal"}));
}

TEST_F(NetBaseFichiersTest, LaListeDonneLaBaseSansFichierEtLesFichiersDesUtilisateurs) {
  CreerBaseSource();
  const QString base = Chemin("F/Nom.kal");
  EXPECT_EQ(TNetBase::ListerFichiersBase(base, nullptr, false), QStringList{base});
  QStringList avec = TNetBase::ListerFichiersBase(base, nullptr, true);
  ASSERT_FALSE(avec.isEmpty());
  // The base file comes first; the users' files follow in no guaranteed order, hence the sort.
  EXPECT_EQ(avec.takeFirst(), base);
  avec.sort();
  EXPECT_EQ(avec, Utilisateurs(Chemin("F/Nom")));
  Ptr<TFichierNetBaseDisque> fichier = Nouveau<TFichierNetBaseDisque>();
  // With a file object the base itself is left out of the list, because a copy goes through that
  // object for it.
  QStringList sansBase = TNetBase::ListerFichiersBase(base, fichier.get(), true);
  sansBase.sort();
  EXPECT_EQ(sansBase, Utilisateurs(Chemin("F/Nom")));
}

TEST_F(NetBaseFichiersTest, LaCopieSuitLeRepertoireAssocieEcraseCreeLesDossiersEtSauteLesInchanges) {
  CreerBaseSource();
  const QString source = Chemin("F/Nom.kal");
  const QString destination = Chemin("G/Copie.kal");
  // Longer than the new content, so that any remainder of the old file would show in the
  // comparison.
  EcrireFichier(destination, "vieille base plus longue");
  EcrireFichier(Chemin("G/Copie/UTILISATEURS/01_00000001_00.util"), "ancien");
  EcrireFichier(Chemin("F/Autre.txt"), "hors du dossier associé");
  Ptr<TFichierNetBaseDisque> fichier = Nouveau<TFichierNetBaseDisque>();
  fichier->SetNomFichier(source, false);

  QStringList liste = TNetBase::ListerFichiersBase(source, fichier.get(), true);
  // One path lies outside the companion folder and the other names no file: neither may reach G,
  // and neither counts as an error.
  liste << Chemin("F/Autre.txt") << Chemin("F/Nom/UTILISATEURS/absent.util");
  Ptr<IResultat> erreur;
  // The users' paths follow the base's new name: F/Nom/UTILISATEURS/x becomes
  // G/Copie/UTILISATEURS/x, and missing folders are made on the way.
  TNetBase::CopierFichiersBase(source, destination, erreur, true, liste, fichier.get());
  // The message is only built when the assertion fails, so a null erreur is never dereferenced.
  ASSERT_EQ(erreur, nullptr) << erreur->GetMessage().toStdString();
  // The file object empties the destination before copying the base into it.
  EXPECT_EQ(fichier->Journal, (QStringList{"Vider " + destination, "Copier " + destination + " 1"}));
  EXPECT_EQ(LireFichier(destination), "base");
  EXPECT_EQ(LireFichier(Chemin("G/Copie/UTILISATEURS/01_00000001_00.util")), "u1");
  EXPECT_EQ(LireFichier(Chemin("G/Copie/UTILISATEURS/01_00000001_00.imp")), "i1");
  EXPECT_FALSE(TFile::Exists(Chemin("G/Copie/UTILISATEURS/absent.util")));
  EXPECT_FALSE(TFile::Exists(Chemin("G/Autre.txt")));
  EXPECT_EQ(LireFichier(source), "base");
}

TEST_F(NetBaseFichiersTest, UneCopieImpossibleSeRepondEtUneCopieSurLaBaseElleMemeEstRefusee) {
  CreerBaseSource();
  const QString source = Chemin("F/Nom.kal");
  Ptr<TFichierNetBaseDisque> fichier = Nouveau<TFichierNetBaseDisque>();
  fichier->SetNomFichier(source, false);
  Ptr<IResultat> erreur;
  // The refusal comes before the file object is asked for anything: emptying the destination would
  // destroy the source here.
  TNetBase::CopierFichiersBase(source, source, erreur, true, {}, fichier.get());
  ASSERT_NE(erreur, nullptr);
  EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Erreur de copie du fichier %1 en %1").arg(source));
  EXPECT_TRUE(fichier->Journal.isEmpty());
  EXPECT_EQ(LireFichier(source), "base");

  // The destination's companion folder is a file: its folder cannot be made.
  EcrireFichier(Chemin("G/Copie"), "un fichier");
  const QString utilisateur = Chemin("F/Nom/UTILISATEURS/01_00000001_00.util");
  // erreur still holds the result of the first copy; the exact text checked below shows that this
  // call replaced it.
  TNetBase::CopierFichiersBase(source, Chemin("G/Copie.kal"), erreur, true, {utilisateur}, nullptr);
  ASSERT_NE(erreur, nullptr);
  EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Erreur de copie du fichier %1 en %2")
                                      .arg(utilisateur, Chemin("G/Copie/UTILISATEURS/01_00000001_00.util")));
}

TEST_F(NetBaseFichiersTest, LeDeplacementEmporteLesFichiersEtLaBasePrendLExtensionDeDestination) {
  CreerBaseSource();
  Ptr<IResultat> erreur;
  // Without the move flag: copied.
  TNetBase::DeplacerFichiersBase(Chemin("F/Nom.kal"), Chemin("H/Double.kal"), erreur, false, true);
  ASSERT_EQ(erreur, nullptr);
  EXPECT_EQ(LireFichier(Chemin("H/Double.kal")), "base");
  EXPECT_EQ(LireFichier(Chemin("H/Double/UTILISATEURS/01_00000001_00.imp")), "i1");
  EXPECT_TRUE(TFile::Exists(Chemin("F/Nom.kal")));

  // Only the base file takes the .sav extension. The companion folder goes from F/Nom to G/Autre,
  // as it would for a .kal name.
  TNetBase::DeplacerFichiersBase(Chemin("F/Nom.kal"), Chemin("G/Autre.sav"), erreur, true, true);
  ASSERT_EQ(erreur, nullptr);
  EXPECT_EQ(LireFichier(Chemin("G/Autre.sav")), "base");
  EXPECT_EQ(LireFichier(Chemin("G/Autre/UTILISATEURS/01_00000001_00.util")), "u1");
  EXPECT_FALSE(TFile::Exists(Chemin("F/Nom.kal")));
  EXPECT_FALSE(TFile::Exists(Chemin("F/Nom/UTILISATEURS/01_00000001_00.util")));

  // The source left with the previous move, so the renaming fails and the failure is returned in
  // erreur instead of being thrown.
  TNetBase::DeplacerFichiersBase(Chemin("F/Nom.kal"), Chemin("G/Encore.kal"), erreur, true, false);
  ASSERT_NE(erreur, nullptr);
  EXPECT_EQ(erreur->GetMessage(),
            QStringLiteral("Erreur de renommage du fichier %1 en %2").arg(Chemin("F/Nom.kal"), Chemin("G/Encore.kal")));

  // A users' file that cannot reach its place: the base file comes back.
  EcrireFichier(Chemin("I/Cible"), "un fichier à la place du dossier associé");
  TNetBase::DeplacerFichiersBase(Chemin("G/Autre.sav"), Chemin("I/Cible.kal"), erreur, true, true);
  ASSERT_NE(erreur, nullptr);
  EXPECT_EQ(LireFichier(Chemin("G/Autre.sav")), "base");
  EXPECT_FALSE(TFile::Exists(Chemin("I/Cible.kal")));
  EXPECT_EQ(LireFichier(Chemin("G/Autre/UTILISATEURS/01_00000001_00.util")), "u1");
}

TEST_F(NetBaseFichiersTest, RenommerLaBaseRenommeSonRepertoireAssocieOuNeToucheARien) {
  CreerBaseSource();
  // The base and its companion folder must change names together, otherwise the users' files would
  // no longer be found from the new name.
  TNetBase::RenommerBase(Chemin("F/Nom.kal"), Chemin("F/Neuf.kal"));
  EXPECT_EQ(LireFichier(Chemin("F/Neuf.kal")), "base");
  EXPECT_EQ(LireFichier(Chemin("F/Neuf/UTILISATEURS/01_00000001_00.util")), "u1");
  EXPECT_FALSE(TFile::Exists(Chemin("F/Nom.kal")));
  EXPECT_FALSE(TDirectory::Exists(Chemin("F/Nom")));

  // The new companion folder is taken: nothing moves.
  QDir().mkpath(Chemin("F/Pris"));
  // Written as a try block because the message is checked too; reaching ADD_FAILURE means that
  // nothing was thrown.
  try {
    TNetBase::RenommerBase(Chemin("F/Neuf.kal"), Chemin("F/Pris.kal"));
    ADD_FAILURE() << "le renommage aurait dû être refusé";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Echec lors du renommage du répertoire associé à la base"));
  }
  EXPECT_TRUE(TFile::Exists(Chemin("F/Neuf.kal")));
  EXPECT_FALSE(TFile::Exists(Chemin("F/Pris.kal")));
  EXPECT_TRUE(TDirectory::Exists(Chemin("F/Neuf/UTILISATEURS")));

  // No base file: nothing moves either.
  EXPECT_THROW(TNetBase::RenommerBase(Chemin("F/Absent.kal"), Chemin("F/Autre.kal")), EInOutError);
  // A base without companion folder.
  EcrireFichier(Chemin("F/Seule.kal"), "seule");
  // A missing companion folder is no error, and none is created under the new name.
  TNetBase::RenommerBase(Chemin("F/Seule.kal"), Chemin("F/Seule2.kal"));
  EXPECT_EQ(LireFichier(Chemin("F/Seule2.kal")), "seule");
  EXPECT_FALSE(TDirectory::Exists(Chemin("F/Seule2")));
}

TEST_F(NetBaseFichiersTest, LeZipEstLeEtDeToutesLesAdjonctions) {
  CreerBaseSource();
  Ptr<TFichierNetBaseDisque> fichier = Nouveau<TFichierNetBaseDisque>();
  fichier->SetNomFichier(Chemin("F/Nom.kal"), false);
  essai::TZipEssai zip;
  // The file object contributes its own path, which is added before the listed ones.
  EXPECT_TRUE(TNetBase::ZipperFichiersBase(&zip, {"a", "b"}, fichier.get()));
  EXPECT_EQ(zip.Ajoutes, (QStringList{Chemin("F/Nom.kal"), "a", "b"}));

  zip.Ajoutes.clear();
  zip.Refuses << "a";
  // A refused addition makes the result false but does not stop the others: "b" is still added
  // after "a".
  EXPECT_FALSE(TNetBase::ZipperFichiersBase(&zip, {"a", "b"}, nullptr));
  EXPECT_EQ(zip.Ajoutes, QStringList{"b"});

  // Unlike a refusal, an exception during the addition reaches the caller, as an EExceptionNet
  // with its message.
  zip.Leve = true;
  try {
    TNetBase::ZipperFichiersBase(&zip, {"b"}, nullptr);
    ADD_FAILURE() << "EExceptionNet attendue";
  } catch (const EExceptionNet& e) {
    EXPECT_EQ(e.Message(), "archive pleine");
  }
}


// A persisted base written to a file and read into another: the format
// takes from the base, and gives the other, what the head carries.
TEST(NetDatabaseFormatter, UneNetBaseSEcritEtSeRelitDansUneAutre) {
  Ptr<IInformationApplication> information(Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{3, 0, 0, 1}));
  // The dictionary is global, so the entry would remain for later tests if it were not removed.
  TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
  // Removes the entry on leaving the scope, even when an ASSERT returns early. Declared after
  // information and before the two sides, it acts once both bases are gone and while the object
  // still exists.
  struct Retrait {
    ~Retrait() { TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID); }
  } retrait;
  // One complete side of the exchange, so that the two bases share neither tables nor stream. Each
  // member uses those declared above it, and destruction runs in the reverse order.
  struct CoteNetBase {
    std::unique_ptr<essai::TBaseEssai> baseXi = NouvelleBaseXi<essai::TBaseEssai>();
    Ptr<essai::TInstanciateurEssai> instanciateur = Nouveau<essai::TInstanciateurEssai>();
    TGestionnaireInvocateursMultiples application;
    Detenu<essai::TNetBaseEssai> base =
        NouveauDetenu<essai::TNetBaseEssai>(0, &application, instanciateur.get(), 0, baseXi.get());
    test::Banc<TBinaryFormatter> ouvert;
    Ptr<essai::TFichierNetBaseEssai> fichier = Nouveau<essai::TFichierNetBaseEssai>(
        QStringLiteral("/donnees/Base.kal"), ouvert.formateur, base.get());
  };
  CoteNetBase source;
  source.base->SetVersions({3, 0, 0, 1}, false);
  ASSERT_EQ(source.base->NombreNetDonnees(), 2);
  auto* salles = static_cast<TNetXi*>(source.base->GetNetDonneeParNom(QStringLiteral("Salles")));
  // Ident 0 asks for a new number, and the accented letter checks that text survives the trip.
  essai::TypeSalle s{0, QStringLiteral("Bé"), 20};
  salles->Creer(&s);
  // A value other than that of a new base, so that finding it in the target proves it was carried
  // by the file.
  source.base->SetFlags(3);
  Detenu<TNetFormatter> f = TNetDatabaseFormatter::Class().CreerSurFichier(source.fichier.get());
  Ptr<IResultat> erreur;
  // The header goes first, followed by each item; the reading below keeps the same order.
  f->EcrireEnteteFichier(erreur);
  f->EcrireNetDonnee(salles, erreur);
  f->EcrireNetDonnee(source.base->GetNetDonneeParNom(QStringLiteral("Amphis")), erreur);
  EXPECT_FALSE(erreur);

  CoteNetBase cible;
  // QByteArray copies the bytes, so the target reads from its own data and not from the source's
  // stream.
  cible.ouvert.Charger(QByteArray(reinterpret_cast<const char*>(source.ouvert.flux->Memory()),
                                  qsizetype(source.ouvert.flux->Size())));
  Detenu<TNetFormatter> g = TNetDatabaseFormatter::Class().CreerSurFichier(cible.fichier.get());
  // The target was never given a version: reading the parameters sets it, and that creates the two
  // items into which the data is then read.
  g->LireParametres(erreur);
  EXPECT_EQ(cible.base->Identifiant(), source.base->Identifiant());
  EXPECT_EQ(cible.base->Flags(), 3u);
  EXPECT_EQ(cible.base->GetProduitFichierLu(), 4);
  EXPECT_EQ(cible.base->GetVersionDonnees(), (TypeVersion{3, 0, 0, 1}));
  ASSERT_EQ(cible.base->NombreNetDonnees(), 2) << "made for the file's version";
  // Filled in by LireNetDonnee at each turn of the loop, which lasts as long as the stream
  // announces another item.
  TCustomNetDonnee* donnee = nullptr;
  while (g->NetDonneeSuit()) g->LireNetDonnee(donnee, erreur);
  EXPECT_FALSE(erreur);
  // The row has the number 1 given by the source, then its name and its last value, all unchanged.
  EXPECT_EQ(essai::CoteFichierBase::Noms(cible.baseXi->Salles), QStringList({"1:Bé:20"}));
}

}  // namespace netbase_test
}  // namespace ks
