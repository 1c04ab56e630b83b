/*
 * Checks the texts, cancellation flags, reference counts and stream layout of the base's
 * exceptions and refusals. Most cases are rows of a local table run through one loop, with
 * SCOPED_TRACE naming the failing row. Two global states are touched, the library option `debug`
 * and the extension dictionary, and both are put back by a guard object or by the fixture, so the
 * tests do not depend on their order. Round trips write and read with one formatter over one
 * memory stream, rewound in between.
 */
#include "database/resultats/ResultatsNetBase.h"

#include <gtest/gtest.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"

namespace ks {
namespace {

// A table descriptor reduced to its name.
class TNetXiTest : public TObjetInterfacable, public virtual IPersistanceXi {
  KS_CLASSE(TNetXiTest, TObjetInterfacable)
  KS_INTERFACES(IPersistanceXi)
 public:
  // Tests keep this object through NouveauDetenu, so it outlives the results that refer to it and
  // its count can still be read after they are gone.
  explicit TNetXiTest(QString ANom) : TObjetInterfacable(false), FNom(std::move(ANom)) {}
  // The table operations are inert: results use the descriptor for its name and its count, and no
  // test here creates, modifies or deletes a row.
  uint32_t Creer(void*) override { return 0; }
  bool Modifier(uint32_t, const void*) override { return false; }
  bool Supprimer(uint32_t) override { return false; }
  void SupprimerBatch(const std::vector<uint32_t>&) override {}
  QString Nom() override { return FNom; }

 private:
  QString FNom;
};

// Puts the library option `debug` back as it was.
class OptionDebug {
 public:
  // The old value is saved in the initialiser list, before the body overwrites it. The destructor
  // restores it even when a failed ASSERT leaves the test early.
  explicit OptionDebug(bool AValeur) : FAvant(OptionsLibrairies.debug) { OptionsLibrairies.debug = AValeur; }
  ~OptionDebug() { OptionsLibrairies.debug = FAvant; }

 private:
  bool FAvant;
};

struct Aller {
  // Must stay declared before `f`: members are initialised in declaration order, and the
  // formatter's initialiser takes this pointer.
  TMemoryStream* flux = new TMemoryStream;
  const Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  // Needed between writing and reading, since the stream is otherwise positioned after the last
  // byte written.
  void Rembobiner() { flux->SetPosition(0); }
};

// Direct children only, in list order; a child's own children are not visited.
QStringList Messages(const TListeResultats& l) {
  QStringList r;
  for (const auto& x : l) r << x->GetMessage();
  return r;
}

// --- read aborts -------------------------------------------------------------------

TEST(ResultatsNetBase, MessageEtTitreDUnAbandonSelonLaCause) {
  const QString defautMessage = "Lecture de ce fichier de données impossible !";
  const QString defautTitre = "Lecture de la base impossible";
  // Covers both early returns and the fall-through. The two CausePreRenseignee rows differ only by
  // the initial message, which decides whether the general texts are applied.
  struct Cas {
    TypeCauseAbandonLecture cause;
    QString messageInitial;  // the message of the carried result; empty without one
    QString message;
    QString titre;
  } const cas[] = {
      {TypeCauseAbandonLecture::ResterSilencieux, "", "", ""},
      {TypeCauseAbandonLecture::ResterSilencieux, "détail", "détail", ""},
      {TypeCauseAbandonLecture::CausePreRenseignee, "déjà dit", "déjà dit", ""},
      {TypeCauseAbandonLecture::CausePreRenseignee, "", defautMessage, defautTitre},
      {TypeCauseAbandonLecture::ErreurInconnue, "détail", defautMessage, defautTitre},
      {TypeCauseAbandonLecture::PasDErreur, "", defautMessage, defautTitre},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(int(c.cause));
    Ptr<IResultat> resultat;
    // An empty initial message means no result at all, so these rows also check construction from
    // a nil pointer.
    if (!c.messageInitial.isEmpty()) resultat = Ptr<IResultat>(Nouveau<TErreur>(c.messageInitial));
    EExceptionAbandonLecture e(c.cause, resultat.get());
    EXPECT_EQ(e.Cause(), c.cause);
    // The same result object is expected, not an equal copy.
    EXPECT_EQ(e.GetResultat(), resultat);
    e.DeterminerMessageEtTitreSelonCause();
    EXPECT_EQ(e.Message(), c.message);
    EXPECT_EQ(e.Titre(), c.titre);
  }
  // Without arguments the cause must be ErreurInconnue, which leads to the general texts.
  EXPECT_EQ(EExceptionAbandonLecture().Cause(), TypeCauseAbandonLecture::ErreurInconnue);
  EExceptionAbandonLecture e;
  e.AffecterMessageEtTitre("M", "T");
  EXPECT_EQ(e.Message(), "M");
  EXPECT_EQ(e.Titre(), "T");
}

class ResultatsNetBaseVersion : public ::testing::Test {
 protected:
  // Registers application information for the length of one test, so that product and version
  // texts are known.
  void SetUp() override {
    Ptr<IInformationApplication> existante;
    // The dictionary must be empty of this extension at the start: one already present could
    // supply other texts, and TearDown would then remove it.
    ASSERT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(existante));
    // The running version 12.0.4 is deliberately lower than the 13.2.7 used below, as for a base
    // written by a later program.
    Ptr<IInformationApplication> information(Nouveau<TInformationApplicationProvisoire>(
        TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{12, 0, 4}));
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
  }
  // Leaves no information behind; the test of the missing information asserts that none is
  // registered.
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID); }
};

TEST_F(ResultatsNetBaseVersion, LeMessageDitOuTrouverLaDerniereVersion) {
  const QString debut = "Pour pouvoir ouvrir cette base, vous devez installer la dernière version de KALOSTRENNIUM 2015";
  // The address is passed in both rows, so the first one shows that it is left out when the update
  // command is offered.
  struct Cas {
    bool commandeMAJ;
    QString message;
  } const cas[] = {
      {true, debut + " (Aide(?) > Mise à jour...)"},
      {false, debut + " (https://www.exemple.fr/telecharger)"},
  };
  for (const Cas& c : cas) {
    Ptr<IResultat> resultat(Nouveau<TErreur>("version"));
    EExceptionAbandonLectureVersionUlterieure e(TypeVersion{13, 2, 7}, resultat.get(), c.commandeMAJ,
                                                "https://www.exemple.fr/telecharger");
    EXPECT_EQ(e.Cause(), TypeCauseAbandonLecture::VersionUlterieure);
    // Before the texts are determined, the message is still the one of the carried result.
    EXPECT_EQ(e.Message(), "version");
    // The call goes through the parent type, as in a handler that knows no more than an abandoned
    // read; it must reach the override.
    EExceptionAbandonLecture& abandon = e;
    abandon.DeterminerMessageEtTitreSelonCause();
    EXPECT_EQ(e.Message(), c.message);
    EXPECT_EQ(e.Titre(), "Mettez à jour KALOSTRENNIUM !");
    EXPECT_EQ(e.GetResultat(), resultat) << "the result stays";
  }
}

TEST(ResultatsNetBase, SansInformationApplicationLAbandonGardeSonCours) {
  Ptr<IInformationApplication> existante;
  ASSERT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(existante));
  // No application information and no result: the exception has nothing but the version, which
  // cannot be turned into a label here, and the address.
  EExceptionAbandonLectureVersionUlterieure e(TypeVersion{13}, nullptr, false, "adresse");
  EXPECT_NO_THROW(e.DeterminerMessageEtTitreSelonCause());
  // The two spaces before the parenthesis are expected: one ends the fixed text and the other
  // precedes the address, with the empty version label between them.
  EXPECT_EQ(e.Message(), "Pour pouvoir ouvrir cette base, vous devez installer la dernière version de  (adresse)");
  EXPECT_EQ(e.Titre(), "Mettez à jour  !");
}

// --- refusals of table operations ---------------------------------------------------

TEST(ResultatsNetBase, CreationEtModificationRefuseesSelonLIndexEtLeDebug) {
  const auto netXiDetenu = NouveauDetenu<TNetXiTest>("COURS");
  TNetXiTest* netXi = netXiDetenu.get();
  const QString index = "TIndexComparaison [Nom, Age]";
  // The expected text depends on index information and `debug` together, while the cancellation
  // depends on index information alone. A missing table shows as question marks only where the
  // suffix is printed: the last row has no table and no suffix.
  struct Cas {
    bool creation;
    QString infosIndex;
    bool debug;
    bool avecTable;
    QString message;
    bool annulation;
  } const cas[] = {
      {true, index, false, true, "Cet article existe déjà", true},
      {true, index, true, true, "Cet article existe déjà: TIndexComparaison [Nom, Age] (COURS)", true},
      {true, index, true, false, "Cet article existe déjà: TIndexComparaison [Nom, Age] (?\?\?)", true},
      {true, "", true, true, "Cet article existe déjà", false},
      {false, index, false, true, "Modification impossible", true},
      {false, index, true, true, "Modification impossible: TIndexComparaison [Nom, Age] (COURS)", true},
      {false, "", false, true, "Modification impossible", false},
      {false, "", true, false, "Modification impossible", false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message.toStdString() + (c.debug ? " [debug]" : ""));
    // Lives for one turn of the loop, so each row starts from the value that preceded the test.
    OptionDebug debug(c.debug);
    IPersistanceXi* table = c.avecTable ? netXi : nullptr;
    // Both branches are converted to Ptr<IResultat> because the conditional operator needs one
    // common type for the two classes.
    Ptr<IResultat> r = c.creation
                           ? Ptr<IResultat>(Nouveau<TResultatBaseCreationImpossible>(table, c.infosIndex))
                           : Ptr<IResultat>(Nouveau<TResultatBaseModificationImpossible>(table, c.infosIndex));
    EXPECT_EQ(r->GetMessage(), c.message);
    EXPECT_TRUE(r->EstErreur());
    EXPECT_EQ(r->EstAnnulation(), c.annulation);
    std::unique_ptr<EResultat> e = r->CreerException();
    // Compares class objects by address, so the exact class is required. A cancellation must be
    // raised as EResultatAnnulation; a plain refusal gives EResultat, not a class of the
    // EExceptionNet family.
    EXPECT_EQ(&e->ClassType(), c.annulation ? &EResultatAnnulation::Class() : &EResultat::Class());
    EXPECT_EQ(e->Message(), c.message);
  }
}

TEST(ResultatsNetBase, LesAutresRefusSontDesErreurs) {
  // With `debug` on, a table name or index text added by mistake to one of these messages would
  // show.
  OptionDebug debug(true);
  const auto netXiDetenu = NouveauDetenu<TNetXiTest>("COURS");
  TNetXiTest* netXi = netXiDetenu.get();
  // Rows 2 and 3 are used by position after the loop, so a row inserted before them would shift
  // those checks. The last row has index information yet an empty message and no cancellation: the
  // class itself overrides neither GetMessage nor EstAnnulation.
  struct Cas {
    Ptr<IResultat> resultat;
    QString message;
  } const cas[] = {
      {Ptr<IResultat>(Nouveau<TResultatBase>()), ""},
      {Ptr<IResultat>(Nouveau<TResultatBaseOperationTable>(netXi)), ""},
      {Ptr<IResultat>(Nouveau<TResultatBaseArticleInexistant>(netXi)), "Article Inexistant"},
      {Ptr<IResultat>(Nouveau<TResultatBaseSuppressionImpossible>(netXi)), "Suppression impossible"},
      {Ptr<IResultat>(Nouveau<TResultatBaseArticleParDefaut>(netXi)),
       "Le traitement n'est pas autorisé sur un article par défaut"},
      {Ptr<IResultat>(Nouveau<TResultatBaseInfosIndex>(netXi, "index")), ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message.toStdString());
    EXPECT_EQ(c.resultat->GetMessage(), c.message);
    EXPECT_TRUE(c.resultat->EstErreur());
    EXPECT_FALSE(c.resultat->EstAnnulation()) << "index information alone makes no cancellation";
  }
  // The marker interface tells a missing article from the other refusals without comparing texts.
  EXPECT_TRUE(Supports<IBaseArticleInexistant>(cas[2].resultat));
  EXPECT_FALSE(Supports<IBaseArticleInexistant>(cas[3].resultat));
}

TEST(ResultatsNetBase, UnResultatTientSaTableJusquASaFin) {
  const auto netXiDetenu = NouveauDetenu<TNetXiTest>("ELEVES");
  TNetXiTest* netXi = netXiDetenu.get();
  // Taken while the holder alone keeps the descriptor; the count must come back to this value.
  const int32_t avant = netXi->RefCount();
  {
    Ptr<IResultat> r(Nouveau<TResultatBaseSuppressionImpossible>(netXi));
    // Asks for an increase rather than an exact number, since other references may be taken during
    // construction.
    EXPECT_GT(netXi->RefCount(), avant);
    // The interface gives no access to the descriptor, so the test goes back to the class.
    auto* operation = dynamic_cast<TResultatBaseOperationTable*>(r.get());
    ASSERT_TRUE(operation);
    EXPECT_EQ(operation->NetXi(), static_cast<IPersistanceXi*>(netXi));
    EXPECT_EQ(operation->NomNetXi(), "ELEVES");
  }
  // The result died with the inner block; an equal count shows that it returned the references it
  // had taken.
  EXPECT_EQ(netXi->RefCount(), avant);
}

TEST(ResultatsNetBase, LErreurDAbandonDArticleSeReconnait) {
  Ptr<IResultat> r(Nouveau<TErreurAbandonLectureArticle>("ignoré"));
  // Recognition relies on the marker interface; the plain TErreur below has a message as well but
  // must not pass for a skipped record.
  EXPECT_TRUE(Supports<IAbandonLectureArticle>(r));
  EXPECT_TRUE(r->EstErreur());
  EXPECT_EQ(r->GetMessage(), "ignoré");
  EXPECT_FALSE(Supports<IAbandonLectureArticle>(Ptr<IResultat>(Nouveau<TErreur>("autre"))));
}

// --- over the wire -------------------------------------------------------------------

TEST(ResultatsNetBase, LInformationDIndexSuitLaPartieResultat) {
  Aller a;
  // A nil descriptor changes nothing in the expected bytes, because the descriptor is not part of
  // the stream.
  Ptr<IResultat> r(Nouveau<TResultatBaseModificationImpossible>(nullptr, "i"));
  a.f->EcrireObjet(r.get(), TFSTout::Class());
  // The class name is expected in capitals, unlike its spelling in the source.
  const QByteArray nom = "TRESULTATBASEMODIFICATIONIMPOSSIBLE";
  // The name's length takes four bytes, low byte first: 35 characters give 35 0 0 0. Writing the
  // size in the first byte alone works while the name is shorter than 256.
  std::vector<uint8_t> attendu{uint8_t(nom.size()), 0, 0, 0};
  attendu.insert(attendu.end(), nom.begin(), nom.end());
  // Four zero bytes for the inherited part, then the index text as length 1 on four bytes and its
  // character. The refusal's message is not stored: the reader rebuilds it from the class and the
  // index text.
  for (int o : {0, 0, 0, 0, 1, 0, 0, 0, int('i')}) attendu.push_back(uint8_t(o));
  EXPECT_EQ(a.flux->Contenu(), attendu);
}

TEST(ResultatsNetBase, LesRefusFontLAllerRetour) {
  // Makes the text of the result read back include its suffix, where the lost descriptor becomes
  // visible.
  OptionDebug debug(true);
  const auto netXiDetenu = NouveauDetenu<TNetXiTest>("COURS");
  TNetXiTest* netXi = netXiDetenu.get();
  Aller a;
  Ptr<IResultat> creation(Nouveau<TResultatBaseCreationImpossible>(netXi, "TIndexComparaison [Nom]"));
  // A child of another class checks that nested results are written with their own type.
  creation->AjouterResultat(Ptr<IResultat>(Nouveau<TResultatBaseArticleInexistant>(netXi)).get());
  Ptr<IResultat> modification(Nouveau<TResultatBaseModificationImpossible>(netXi));
  Ptr<IResultat> parDefaut(Nouveau<TResultatBaseArticleParDefaut>(netXi));
  Ptr<IResultat> abandon(Nouveau<TErreurAbandonLectureArticle>("sauté"));
  // The four objects follow each other in one stream, so a reader that took too many or too few
  // bytes for one would spoil the next. The reads below must keep this order.
  for (const Ptr<IResultat>& r : {creation, modification, parDefaut, abandon}) a.f->EcrireObjet(r.get(), TFSTout::Class());
  a.Rembobiner();

  Ptr<IResultat> lu = Supports<IResultat>(a.f->LireObjet(TFSTout::Class()));
  ASSERT_TRUE(lu);
  auto* infos = dynamic_cast<TResultatBaseCreationImpossible*>(lu.get());
  ASSERT_TRUE(infos);
  EXPECT_EQ(infos->InfosIndex(), "TIndexComparaison [Nom]");
  // The written result had the table "COURS"; its counterpart must come back with no descriptor.
  EXPECT_FALSE(infos->NetXi()) << "the descriptor stays on its side";
  // The flag is not read as such: it follows from the index information that was restored.
  EXPECT_TRUE(lu->EstAnnulation());
  EXPECT_EQ(lu->GetMessage(), "Cet article existe déjà: TIndexComparaison [Nom] (?\?\?)");
  EXPECT_EQ(Messages(lu->GetResultats()), QStringList{"Article Inexistant"});
  EXPECT_TRUE(Supports<IBaseArticleInexistant>(lu->GetResultats()[0]));

  lu = Supports<IResultat>(a.f->LireObjet(TFSTout::Class()));
  ASSERT_TRUE(dynamic_cast<TResultatBaseModificationImpossible*>(lu.get()));
  // An empty index text must stay empty on the way, otherwise this error would turn into a
  // cancellation.
  EXPECT_FALSE(lu->EstAnnulation());
  EXPECT_EQ(lu->GetMessage(), "Modification impossible");

  lu = Supports<IResultat>(a.f->LireObjet(TFSTout::Class()));
  ASSERT_TRUE(dynamic_cast<TResultatBaseArticleParDefaut*>(lu.get()));
  EXPECT_EQ(lu->GetMessage(), "Le traitement n'est pas autorisé sur un article par défaut");

  lu = Supports<IResultat>(a.f->LireObjet(TFSTout::Class()));
  EXPECT_TRUE(Supports<IAbandonLectureArticle>(lu));
  EXPECT_EQ(lu->GetMessage(), "sauté");
  // Nothing may be left over once the four objects have been read.
  EXPECT_EQ(a.flux->Restant(), 0);
}

TEST(ResultatsNetBase, ChaqueExceptionRevientAvecSaClasseEtSonResultat) {
  // Class objects rather than instances, so that one loop can create, write, read and raise each
  // kind. A new exception class has to be added here to be covered.
  const EResultatClass* classes[] = {
      &EExceptionNet::Class(),
      &EExceptionAbandonUtilisateur::Class(),
      &EExceptionDeserializationNetDonnee::Class(),
      &EExceptionSerializationNetDonnee::Class(),
      &EExceptionLectureStream::Class(),
      &EExceptionLectureFichier::Class(),
      &EExceptionFormatFichierInconnu::Class(),
      &EExceptionFichierManquant::Class(),
      &EExceptionLectureCommandesSurConversion::Class(),
      &EExceptionAbandonLecture::Class(),
      &EExceptionAbandonLectureVersionUlterieure::Class(),
      &EExceptionEcritureFichier::Class(),
      &EExceptionEcritureFichierPhysique::Class(),
      &EExceptionEcritureDisqueNonPret::Class(),
      &EExceptionJournalEndommage::Class(),
      &EExceptionEcritureCommande::Class(),
      &EExceptionSerialisationArticle::Class(),
      &EExceptionDeserialisationArticle::Class(),
      &EExceptionVerrouillageFichier::Class(),
      &EExceptionAbandonPourRecuperationBackup::Class(),
      &EExceptionArretServeurNecessaire::Class(),
  };
  for (const EResultatClass* classe : classes) {
    SCOPED_TRACE(classe->ClassNameAscii());
    EXPECT_TRUE(classe->InheritsFrom(&EExceptionNet::Class()));
    Ptr<IResultat> parent(Nouveau<TErreur>("Erreur écriture base"));
    // The child makes the test show that the detailed errors travel with the exception, not just
    // its message.
    parent->AjouterResultat(Ptr<IResultat>(Nouveau<TResultatBaseSuppressionImpossible>()).get());
    // Creation through the class object uses the result alone; fields specific to a class, such as
    // a backup name, are not exercised here.
    std::unique_ptr<EResultat> envoyee(classe->CreateResultat(parent.get()));
    EXPECT_EQ(envoyee->Message(), "Erreur écriture base");

    Aller a;
    a.f->EcrireInstance(envoyee.get(), TFSTout::Class());
    a.Rembobiner();
    std::unique_ptr<EExceptionSerialisable> lue(dynamic_cast<EExceptionSerialisable*>(a.f->LireInstance(TFSTout::Class())));
    ASSERT_TRUE(lue);
    // The concrete class must be restored, not merely some member of the family.
    EXPECT_EQ(&lue->ClassType(), classe);
    try {
      // Raising goes through the object itself, whose static type here is the general
      // EExceptionSerialisable; the handler then checks that the thrown object has kept its full
      // class.
      lue->Declencher();
      // Reached if Declencher returns instead of throwing.
      FAIL() << "raised again";
    } catch (const EExceptionNet& e) {
      EXPECT_EQ(&e.ClassType(), classe);
      EXPECT_EQ(e.Message(), "Erreur écriture base");
      // The handler holds a constant reference, hence the cast to reach the result.
      ASSERT_TRUE(const_cast<EExceptionNet&>(e).GetResultat());
      EXPECT_EQ(Messages(const_cast<EExceptionNet&>(e).GetResultat()->GetResultats()),
                QStringList{"Suppression impossible"});
    }
  }
}

TEST(ResultatsNetBase, SeuleLExceptionDArretDemandeLArretDuServeur) {
  EExceptionArretServeurNecessaire arret;
  EExceptionEcritureFichier ecriture;
  // The question is put through TObject, the way code that knows nothing of the exception's class
  // would ask it.
  EXPECT_TRUE(Supports<IArretServeurNecessaire>(static_cast<TObject*>(&arret)));
  EXPECT_TRUE(Supports<IExceptionAvecResultat>(static_cast<TObject*>(&arret)));
  // A write failure alone must not ask for a stop, although it belongs to the same family.
  EXPECT_FALSE(Supports<IArretServeurNecessaire>(static_cast<TObject*>(&ecriture)));
}

TEST(ResultatsNetBase, LesAbandonsGardentLeursChamps) {
  Ptr<IResultat> r(Nouveau<TErreur>("choix"));
  EExceptionAbandonPourRecuperationBackup backup("Base.sauv", r.get());
  EXPECT_EQ(backup.NomFichierBackup(), "Base.sauv");
  // The message comes from the result, while the file name is kept apart in its own field.
  EXPECT_EQ(backup.Message(), "choix");
  EExceptionAbandonLectureVersionUlterieure version(TypeVersion{14, 1}, nullptr, true, "adresse");
  EXPECT_EQ(version.VersionLue(), (TypeVersion{14, 1}));
  EXPECT_TRUE(version.CommandeMAJ());
  EXPECT_EQ(version.URLSiteWeb(), "adresse");
  // Throws a copy and expects it to be caught as the parent type, so handlers written for any
  // abandoned read also receive this one.
  EXPECT_THROW(throw EExceptionAbandonLectureVersionUlterieure(version), EExceptionAbandonLecture);
}

TEST(ResultatsNetBase, LesClassesSontLisiblesAvantToutEcrit) {
  // Names are written out as text because a reader finds classes by the name stored in the stream.
  // Nothing in this test registers them, so they must be known when it starts.
  for (const char* nom :
       {"EExceptionNet", "EExceptionAbandonUtilisateur", "EExceptionDeserializationNetDonnee",
        "EExceptionSerializationNetDonnee", "EExceptionLectureStream", "EExceptionLectureFichier",
        "EExceptionFormatFichierInconnu", "EExceptionFichierManquant", "EExceptionLectureCommandesSurConversion",
        "EExceptionAbandonLecture", "EExceptionAbandonLectureVersionUlterieure", "EExceptionEcritureFichier",
        "EExceptionEcritureFichierPhysique", "EExceptionEcritureDisqueNonPret", "EExceptionJournalEndommage",
        "EExceptionEcritureCommande",
        "EExceptionSerialisationArticle", "EExceptionDeserialisationArticle", "EExceptionVerrouillageFichier",
        "EExceptionAbandonPourRecuperationBackup", "EExceptionArretServeurNecessaire", "TResultatBase",
        "TResultatBaseOperationTable", "TResultatBaseArticleInexistant", "TResultatBaseInfosIndex",
        "TResultatBaseCreationImpossible", "TResultatBaseModificationImpossible",
        "TResultatBaseSuppressionImpossible", "TResultatBaseArticleParDefaut", "TErreurAbandonLectureArticle"}) {
    Ptr<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfoParNom(nom);
    ASSERT_TRUE(meta) << nom;
    // Finding the meta-information is not enough: it must also offer IInstanciateur.
    EXPECT_TRUE(Supports<IInstanciateur>(meta)) << nom;
  }
}

}  // namespace
}  // namespace ks
