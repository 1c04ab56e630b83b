/*
 * Drives a storage object through the life of a planning base: registering its data items,
 * preparing and making a write, opening transactions, checking whether a file can be read, copying
 * external files, and reading whole bases back. Most tests build a stand holding a base and its
 * storage, act on it, then inspect the parameter sets, a journal, a folder tree or the bytes
 * produced. Small byte builders make file heads by hand and a small parser lists the items of a
 * written file, so the expected layout does not come from the code under test. Doubles for the
 * identity card, the external-files table and the transaction caches record what the storage asks
 * of them. What is declared first in a test is destroyed last, and several tests rely on that
 * order.
 */
#include "model/stockage/NetBaseKS.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "core/testing/ProgressionTest.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/TransactionBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/BaseEssai.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/base/CompagnonsStockageKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Site.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "model/testing/NetBaseKSEssai.h"

namespace ks {
namespace netbaseks_test {

using essai::TStandNetBaseKS;

// The data items' names of a base file, in file order: after the head and
// the parameter section, each item is "DATA", its name, its class name, its
// size and its content.
QStringList NomsDonneesFichier(const QByteArray& AOctets) {
  // Copies four bytes with memcpy because an item may begin at an offset that is not aligned for
  // an int32_t. The value takes the machine's byte order, so the lengths come out right on a
  // little-endian machine, as the file stores its low byte first.
  const auto entier = [&](qsizetype APosition) {
    int32_t n = 0;
    std::memcpy(&n, AOctets.constData() + APosition, 4);
    return n;
  };
  QStringList noms;
  // The head and the parameter section vary in length, so the first item is found by searching for
  // its marker: the length 4 followed by the letters DATA. Without a marker indexOf gives -1, the
  // loop is not entered and the list comes back empty.
  qsizetype position = AOctets.indexOf(QByteArray::fromHex("04000000") + "DATA");
  // The walk ends at the first position that does not hold a marker, which is also how it stops
  // after the last item. The size test comes before mid, so the eight marker bytes are known to
  // exist.
  while (position >= 0 && position + 8 <= AOctets.size() && AOctets.mid(position + 4, 4) == "DATA") {
    position += 8;
    // Each field is a four-byte length followed by that many bytes, so a step is 4 plus the
    // length. For the PARAMBASE item that gives 8 for the marker, 4+9 for the name, 4+26 for the
    // class and 4+0 for the content: the next item starts 55 bytes further on.
    const int32_t longueurNom = entier(position);
    noms << QString::fromUtf8(AOctets.mid(position + 4, longueurNom));
    position += 4 + longueurNom;
    position += 4 + entier(position);  // the class name
    position += 4 + entier(position);  // the content
  }
  return noms;
}

// A file that cannot be opened gives an empty array rather than an error, so the caller sees it as
// a failed comparison of contents.
QByteArray ContenuFichier(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names of the 148 tables a base of the current version registers, as
// the planning stores them, typed from the table of stored tables (the four
// tables dropped before 12 are not written any more).
const char* const NomsTablesCourantes[] = {
    "ACTIVITEENTREPRISE", "ASSURANCE", "AUTORISATIONPROFESSEUR", "AVANTAGEENNATURE", "CALENDRIERNOTATIONHISTORIQUE",
    "CIVILITE", "CopieGroupeUtilisateur", "COPIEUTILISATEUR", "CALENDRIER", "CALENDRIERNOTATION", "COUTHORAIRE",
    "CURSUS", "DECISION", "ELEVEHISTORIQUE", "ENTETE", "FAMILLE", "FICHIEREXTERNE", "FONCTIONDANSENTREPRISE", "FIM",
    "GENREETABLISSEMENT", "ETABLISSEMENT", "GENRENOTATION", "JOURFERIE", "LIBELLEMATIERECURSUS", "LPA", "SOLAMIR",
    "MAILTYPE", "MATIERE", "MODALITEADMISSION", "MODIFICATIONTRADUCTION", "MODULE", "MATIERECURSUS",
    "MOTIFANNULATION", "MOTIFCOTISATION", "MUTUELLE", "PANNEAULUMINEUX", "INFOAFFICHEEPANNEAULUMINEUX", "PAYS",
    "LIEU", "PERIODE", "PERIODENOTATION", "PERIODENOTATIONHISTORIQUE", "PERSONNEL", "PONDERATION", "PON",
    "PROVINCE", "ELEVE", "ENTREPRISE", "MAITREDESTAGE", "PUBLICATIONSURINTERNET", "RAPPORTDIMPORT",
    "REGROUPEMENTCOURS", "RELATIONCURSUSMODULE", "RELATIONMATIERE", "RESSOURCEHISTORIQUE", "SERVICENOTATION",
    "DEVOIR", "NOTEDELEVE", "RELATIONPERIODENOTATIONSERVICENOTATION", "APPRECIATION",
    "RELATIONELEVESERVICENOTATION", "RELATIONSERVICENOTATIONGENRENOTATION", "RELATIONSERVICENOTATION",
    "SERVICENOTATIONHISTORIQUE", "RELATIONHISTORIQUEPERIODENOTATIONSERVICENOTATION", "SIGNATURE",
    "MAQUETTEBULLETIN", "MAQUETTERELEVE", "SITE", "SIT", "RSP", "REB", "SOURCEIMPORTAUTO", "SOUSFAMILLE",
    "STATUTPROFESSEUR", "RESSOURCE", "AUTHENTIFIANT", "DISPONIBILITERESSOURCE", "DOJ", "LETTRETYPE",
    "LETTREENVOYEE", "LIENSPARTIE", "MODULENOTATION", "MODULENOTATIONHISTORIQUE", "PARTITION", "PRO", "CTN",
    "PROTECTIONRESSOURCE", "QUOTITEPROF", "RELATIONCOORDINATEURPROMOTION", "RELATIONCOUTPROFESSEUR",
    "RELATIONDEVOIRRESSOURCEPERIODENOTATION", "RDJ", "RELATIONELEVERESSOURCEPERIODENOTATION",
    "RELATIONHISTORIQUEPERIODENOTATIONMODULENOTATION", "RELATIONHISTORIQUERESSOURCEELEVE", "MOYENNEHISTORIQUE",
    "RELATIONHISTORIQUERESSOURCEPERIODENOTATION", "RELATIONHISTORIQUESERVICENOTATIONMODULENOTATION",
    "RELATIONLOGISTICIENSALLE", "PANNEAULUMINEUXRESSOURCE", "RELATIONPERIODENOTATIONMODULENOTATION",
    "RELPROFDIPLOME", "RELATIONPROGRAMMERESSOURCE", "RelationRessourceEleve", "RELATIONRESSOURCEMATIERE",
    "RELATIONRESSOURCEPARTITION", "RELATIONRESSOURCEPERIODENOTATION", "RELATIONRESSOURCES",
    "RELATIONRESSOURCESERVICENOTATION", "RELATIONSERVICENOTATIONMODULENOTATION", "RESSOURCECURSUS", "SMSTYPE",
    "MOTIFABSENCE", ".ABE", "SMSENVOYE", "STAGE", "DATESDESTAGE", "DOS", "RELATIONSTAGEAVANTAGEENNATURE",
    "TRAJETSITE", "TYPOLOGIECOURS", "APPORTCURSUS", "COURS", "RELATIONPARENTECOURS", "ANNULATIONCOURS", "APPEL",
    "DEMRESERVATION", "DEMRESHISTORIQUECOURS", "DISPONIBILITECOURS", "MODELECOURS", "ORAL",
    "PERSONNALISATIONCURSUS", "PROTECTIONCOURS", "PROTECTIONMODELECOURS", "RELATIONANNULATIONCOURSRESSOURCE",
    "RELATIONCOURS", "RELATIONCOURSCURSUS", "DEMRESERVATIONDESTINATAIRE",
    "RELATIONDEMANDERESERVATIONHISTORIQUECOURSRESSOURCE", "RELATIONDEMANDERESERVATIONRELATIONCOURS",
    "DEMRESERVATIONRESSOURCE", "DEMRESERVATIONFAMILLE", "RELATIONFAMILLE", "RELATIONMODELECOURSFAMILLE",
    "RELATIONORALELEVE", "URL", "RELATIONURLPROGRAMMECONTENU"};

// The planning's identity card as a test writes it.
class TCarteIdentiteEssai : public TObjetInterfacable, public virtual ICarteIdentiteBaseKS {
  KS_CLASSE(TCarteIdentiteEssai, TObjetInterfacable)
  KS_INTERFACES(ICarteIdentiteBaseKS)
 public:
  TCarteIdentiteEssai() : TObjetInterfacable(true) {}
  // Echoes the three arguments into the text. A comparison of the stored card then shows the name,
  // the date flag and whether a base pointer was passed, without any need to keep them in fields.
  QString CarteIdentiteXML(TBaseXiKS* ABase, const QString& ANomBase, bool ASansDateEcriture) override {
    return QStringLiteral("<carte base=\"%1\" sansdate=\"%2\" liee=\"%3\"/>")
        .arg(ANomBase)
        .arg(ASansDateEcriture ? 1 : 0)
        .arg(ABase ? 1 : 0);
  }
};

// Keeps the card registered for the length of a scope. The dictionary is shared by the whole
// process, so an entry left behind would still be there for later tests. Carte has a default
// initialiser, which runs before the constructor's body, and it is destroyed after the
// destructor's body, so the dictionary holds its pointer only while the object exists.
struct TCarteInscrite {
  TCarteInscrite() { TSingletonDictionnaireExtensions::AjouterExtension(ICarteIdentiteBaseKS::IID, Carte.get()); }
  ~TCarteInscrite() { TSingletonDictionnaireExtensions::SupprimerExtension(ICarteIdentiteBaseKS::IID); }
  Ptr<TCarteIdentiteEssai> Carte = Nouveau<TCarteIdentiteEssai>();
};

}  // namespace netbaseks_test

using namespace netbaseks_test;

// ---------------------------------------------------------------------------
// Registration.

TEST(NetBaseKS, UneNouvelleBaseEcritSesDonneesDansLOrdreDuPlanning) {
  // Declared before the stand and so destroyed after it: the card stays registered for as long as
  // the storage exists.
  TCarteInscrite carte;
  TStandNetBaseKS stand;
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Lycee.kal"));
  try {
    stand.NetBase->CreerBase(chemin, {}, {}, nullptr);
  } catch (EResultat& e) {
    // An EResultat carries a chain of messages; printing it in full tells why the creation failed,
    // where an uncaught exception would tell little. FAIL also leaves the test, as there is no
    // written base to examine.
    FAIL() << MessageResultatComplet(e.GetResultat().get(), true, QStringLiteral(" / ")).toStdString();
  }
  QStringList attendus{QStringLiteral("PARAMBASE")};
  for (const char* nom : NomsTablesCourantes) attendus << QString::fromLatin1(nom);
  attendus << QStringLiteral("NOTIFICATIONS");
  // Checks the hand-typed list itself before it is compared with the file: the parameters item,
  // 148 tables and the notifications item make 150. A name lost from the list shows up here and
  // not as a shift in the comparison below.
  ASSERT_EQ(attendus.size(), 150);
  const QByteArray octets = ContenuFichier(chemin);
  // Compares whole lists, so a missing, added or misplaced item fails as surely as a wrong name.
  EXPECT_EQ(NomsDonneesFichier(octets), attendus);
  // The first item, byte for byte: "DATA", "PARAMBASE", its class, no content.
  const QByteArray parametres = QByteArray::fromHex("04000000") + "DATA" + QByteArray::fromHex("09000000") +
                                "PARAMBASE" + QByteArray::fromHex("1A000000") + "TNetDonneeParametresBaseKS" +
                                QByteArray::fromHex("00000000");
  // Searched for anywhere in the file, since the item's offset depends on the length of the head.
  // The lengths are stored low byte first: 09 for the nine letters of PARAMBASE, 1A for the 26 of
  // the class name, then zero for the content.
  EXPECT_TRUE(octets.contains(parametres));
  // The write refreshed the properties: the clock's date and the card of "Lycee".
  auto* proprietes = static_cast<test::TParametresProprietesKSTest*>(
      stand.Base.Parametres(TypeParametresKS::pkProprietes));
  // The doubles are compared exactly, so the clock used by the write must stand at 14 March 2024,
  // 08:30:00, whatever the time of the run.
  EXPECT_EQ(double(proprietes->DateDerniereModification), double(EncodeDate(2024, 3, 14) + EncodeTime(8, 30, 0, 0)));
  // The name in the card is the file's name without folder or extension: "Lycee.kal" in the
  // temporary folder gives "Lycee".
  EXPECT_EQ(proprietes->CarteIdentite, QStringLiteral("<carte base=\"Lycee\" sansdate=\"0\" liee=\"1\"/>"));
}

// Checks the parameter blocks from three sides: their fixed order, the lookup by kind and the
// lookup by name. Both lookups must end at one and the same descriptor object.
TEST(NetBaseKS, LesBlocsDeParametresDansLeurOrdreChacunLieASonJeu) {
  TStandNetBaseKS stand;
  const char* const noms[] = {"PRMARCHV",  "CFG",      "PRMEXPICAL", "PRMEXPVELMARA", "PRMEXPSQL",
                              "PRMEXPTXT", "PRMIMPSQL", "PRMIMPTXT", "INDISPO",       "ModifTraduction",
                              "Notation",  "PROPRIETES", "PRMSAUV",  "PRMSAUVMONO",   "STPR",
                              "TPS",       "LIBH",     "DP",         "LIBS",          "SIT"};
  // Stops the test if the counts differ, since the loop uses one index for both lists and would
  // otherwise run past the end of the shorter one.
  ASSERT_EQ(BlocsParametresKS().size(), std::size(noms));
  for (std::size_t i = 0; i < std::size(noms); ++i) {
    SCOPED_TRACE(noms[i]);
    const TBlocParametresKS& bloc = BlocsParametresKS()[i];
    EXPECT_EQ(QString::fromLatin1(bloc.Nom), QString::fromLatin1(noms[i]));
    TNetParametresBase* net = stand.NetBase->NetParametres(bloc.Parametres);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->Nom(), QString::fromLatin1(noms[i]));
    // Compares pointers and not contents: the descriptor must work on the base's own parameter
    // set, so that what is read or written is what the base uses.
    EXPECT_EQ(net->Parametres(), stand.Base->Parametres(bloc.Parametres));
    EXPECT_EQ(stand.NetBase->NetDonneeParametres()->Dictionnaire().GetParametre(net->Nom()), net);
  }
  EXPECT_EQ(stand.NetBase->NetDonneeParametres()->Version(), (TypeVersion{7, 0, 0, 0}));
  // The parameters item holds number 0, ahead of the tables, which agrees with PARAMBASE being the
  // first name found in a written file.
  EXPECT_EQ(stand.NetBase->GetNetDonneeParNum(0), stand.NetBase->NetDonneeParametres());
}

TEST(NetBaseKS, UneBaseDeDonnees10_0_1EnregistreLesTablesDeSaVersion) {
  TStandNetBaseKS stand;
  // The version set here decides which tables the lookups below can find, and which layout class
  // stands behind a name.
  stand.NetBase->SetVersions(TypeVersion{10, 0, 1, 0}, false);
  const auto present = [&](const char* ANom) {
    return stand.NetBase->GetNetDonneeParNom(QString::fromLatin1(ANom)) != nullptr;
  };
  // These five belong to the current version's list but came after 10.0.1, so looking them up by
  // name must give null and not an empty descriptor.
  for (const char* nom : {"PERIODE", "ASSURANCE", "ORAL", "URL", "CALENDRIERNOTATION"}) {
    SCOPED_TRACE(nom);
    EXPECT_FALSE(present(nom));
  }
  // The first four names are not in NomsTablesCourantes: they are tables that a base of 10.0.1
  // still has and a current one has lost. The other three exist at both versions.
  for (const char* nom : {"LIBELLECLASSE", "LIBELLESALLE", "PHO", "MEMOCOURS", "COURS", "PARAMBASE", "NOTIFICATIONS"}) {
    SCOPED_TRACE(nom);
    EXPECT_TRUE(present(nom));
  }
  // 10.0.1 is below 10.0.2: the civilities' older layout.
  EXPECT_NE(dynamic_cast<TNetCiviliteAvant10_0_2*>(stand.NetBase->GetNetDonneeParNom(QStringLiteral("CIVILITE"))),
            nullptr);
  // A table's rank is fixed and is not its position among the registered items. CIVILITE keeps
  // rank 6 although ASSURANCE, which stands before it in the current list, is absent here, and the
  // rank of an unregistered table gives null.
  EXPECT_EQ(stand.NetBase->NetTableKS(6), stand.NetBase->GetNetDonneeParNom(QStringLiteral("CIVILITE")));
  EXPECT_EQ(stand.NetBase->NetTableKS(40), nullptr);  // PERIODE, from 11.0.0.0
  // The notifications come last.
  EXPECT_EQ(stand.NetBase->GetNetDonneeParNum(stand.NetBase->NombreNetDonnees() - 1)->NomDonnee(),
            QStringLiteral("NOTIFICATIONS"));
}

// The tables whose descriptor is not written yet, as ranges of ranks: the
// list shrinks as each table lands.
TEST(NetBaseKS, TablesDontLeDescripteurResteAEcrire) {
  // Gathers consecutive ranks into ranges. With ranks 3, 4, 5 and 9 lacking a descriptor, 3 opens
  // a range, 4 and 5 extend it, 9 closes it as "3-5" and opens another, and the text ends as "3-5,
  // 9".
  QStringList plages;
  // Zero means that no range is open, which works because ranks start at 1.
  int debut = 0;
  int precedent = 0;
  for (const TLigneTableKS& ligne : TablesKS()) {
    if (ligne.Instancier) continue;
    if (debut && ligne.Rang == precedent + 1) {
      precedent = ligne.Rang;
      continue;
    }
    // The range before this rank is over, so it is written out before a new one opens. A range of
    // one rank is written as a single number, not as "9-9".
    if (debut) plages << (debut == precedent ? QString::number(debut) : QStringLiteral("%1-%2").arg(debut).arg(precedent));
    debut = precedent = ligne.Rang;
  }
  // The loop writes a range only when a later rank breaks it, so the last one is still open here
  // and has to be written separately.
  if (debut) plages << (debut == precedent ? QString::number(debut) : QStringLiteral("%1-%2").arg(debut).arg(precedent));
  EXPECT_EQ(plages.join(QStringLiteral(", ")),
            QStringLiteral(""));
  // Without stand-ins, a base registers only the tables written.
  TStandNetBaseKS stand(false);
  EXPECT_EQ(stand.NetBase->NombreNetTables(), 148);
}

// ---------------------------------------------------------------------------
// Before a write.

TEST(NetBaseKS, AvantUneEcritureLaDateEtLaCarteSontRafraichies) {
  TCarteInscrite carte;
  TStandNetBaseKS stand;
  auto* proprietes = static_cast<test::TParametresProprietesKSTest*>(
      stand.Base.Parametres(TypeParametresKS::pkProprietes));
  // The name has two dots on purpose: only the last extension is removed for the card, so
  // "College.Nord.kal" must give "College.Nord" and not "College".
  stand.NetBase->SetNomFichier(QStringLiteral("/bases/College.Nord.kal"), true);
  Ptr<IResultat> erreur;
  // Sends the step by hand, without writing a file, so that the changes seen below come from this
  // step alone.
  stand.NetBase->Etape(EtapeNetBaseAvantEcriture, erreur);
  EXPECT_EQ(double(proprietes->DateDerniereModification), double(EncodeDate(2024, 3, 14) + EncodeTime(8, 30, 0, 0)));
  EXPECT_EQ(proprietes->CarteIdentite, QStringLiteral("<carte base=\"College.Nord\" sansdate=\"0\" liee=\"1\"/>"));
  // State 13: no date, and the card says so.
  stand.NetBase->ActiverEtat(EtatNetBaseSansIdentifiant);
  // Repeats the step on the same stand: the date was set a moment ago, so finding 0.0 afterwards
  // proves that the step resets it and does not merely leave it alone.
  stand.NetBase->Etape(EtapeNetBaseAvantEcriture, erreur);
  EXPECT_EQ(double(proprietes->DateDerniereModification), 0.0);
  EXPECT_EQ(proprietes->CarteIdentite, QStringLiteral("<carte base=\"College.Nord\" sansdate=\"1\" liee=\"1\"/>"));
  // Another step changes nothing.
  proprietes->CarteIdentite.clear();
  // The card was emptied just before, so a refresh made at the wrong step would fill it again and
  // be noticed.
  stand.NetBase->Etape(EtapeNetBaseApresLecture, erreur);
  EXPECT_TRUE(proprietes->CarteIdentite.isEmpty());
}

// ---------------------------------------------------------------------------
// The base's name.

namespace netbaseks_test {
// The external-files table as the storage sees it.
class TFichiersExternesEssai : public essai::TTableSalles, public virtual IFichiersExternesBaseKS {
  // Derives from a ready-made table so that the base can hold it like any other, and adds the one
  // interface through which the storage passes on its file name.
  KS_CLASSE(TFichiersExternesEssai, essai::TTableSalles)
  KS_INTERFACES(IFichiersExternesBaseKS)
 public:
  // Appends and never replaces, so the tests see how many times the name was passed as well as its
  // value, which is the full path with its extension.
  void ChangerNomBase(const QString& ANomBase) override { Noms << ANomBase; }
  QStringList Noms;
};
}  // namespace netbaseks_test

TEST(NetBaseKS, LeNomDeLaBaseVaALaTableDesFichiersExternes) {
  TStandNetBaseKS stand;
  // The test does not hand this table to the storage, which has to reach it through the base.
  auto* fichiers = stand.Base->NouvelleTable<TFichiersExternesEssai>();
  stand.NetBase->SetNomFichier(QStringLiteral("/bases/Lycee.kal"), true);
  EXPECT_EQ(fichiers->Noms, QStringList{"/bases/Lycee.kal"});
  // A working copy (state 9) leaves the table alone.
  stand.NetBase->ActiverEtat(EtatNetBaseCopieDeTravail);
  // The name changes as before; only the state differs. A working copy must not lead the table
  // away from the folder of the real base.
  stand.NetBase->SetNomFichier(QStringLiteral("/bases/Copie.kal"), true);
  EXPECT_EQ(fichiers->Noms, QStringList{"/bases/Lycee.kal"});
  stand.NetBase->DesactiverEtat(EtatNetBaseCopieDeTravail);
  stand.NetBase->SetNomFichier(QStringLiteral("/bases/College.kal"), true);
  // Leaving the working-copy state does not replay the name given meanwhile: "Copie.kal" is
  // absent, and the list goes straight from the first base to the next one named.
  EXPECT_EQ(fichiers->Noms, (QStringList{"/bases/Lycee.kal", "/bases/College.kal"}));
}

// ---------------------------------------------------------------------------
// The transaction step.

namespace netbaseks_test {
// Stands for what a cache attaches to a transaction and writes one journal line when that
// transaction ends. It borrows the journal, which must outlive the transactions that hold such
// objects.
class TInfosCacheEssai : public TInfosTransactionSupplementaire {
 public:
  TInfosCacheEssai(const QString& ANom, QStringList* AJournal) : TInfosTransactionSupplementaire(ANom), FJournal(AJournal) {}
  void Commit() override { *FJournal << Nom() + QStringLiteral(" commit"); }
  // The flag makes no difference to the journal, so it is left unnamed.
  void Rollback(bool) override { *FJournal << Nom() + QStringLiteral(" rollback"); }

 private:
  QStringList* FJournal;
};

// Plays a cache that takes part in transactions. It does nothing itself when one ends: the object
// it supplies for each transaction does the recording.
class TCacheEssai : public TObjetInterfacable, public virtual IParticipantTransactionKS {
  KS_CLASSE(TCacheEssai, TObjetInterfacable)
  KS_INTERFACES(IParticipantTransactionKS)
 public:
  TCacheEssai(QString ANom, QStringList* AJournal) : TObjetInterfacable(true), FNom(std::move(ANom)), FJournal(AJournal) {}
  // Builds a new object at each call and gives its ownership to the caller. Nested levels can
  // therefore end one by one, each with its own object, without touching those of the levels
  // around it.
  std::unique_ptr<TInfosTransactionSupplementaire> InfosNouvelleTransaction() override {
    return std::make_unique<TInfosCacheEssai>(FNom, FJournal);
  }

 private:
  QString FNom;
  QStringList* FJournal;
};
}  // namespace netbaseks_test

// Checks that the order in which caches are told of the end of a transaction depends on their kind
// and not on when they were declared, for a commit and for a rollback alike.
TEST(NetBaseKS, ChaqueTransactionRecoitLesInfosDesCachesDansLeurOrdre) {
  TStandNetBaseKS stand;
  QStringList journal;
  auto liens = Nouveau<TCacheEssai>(QStringLiteral("liens"), &journal);
  auto seances = Nouveau<TCacheEssai>(QStringLiteral("seances"), &journal);
  auto effectifs = Nouveau<TCacheEssai>(QStringLiteral("effectifs"), &journal);
  // Declared in another order: the order is the kinds'.
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheEffectifCalcule, effectifs.get());
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheLiens, liens.get());
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptGestionSeanceDeService, seances.get());
  {
    // The block releases the transaction before the next one is created, so the second is a new
    // transaction and not a level nested in the first.
    Ptr<ITransactionBase> transaction;
    stand.NetBase->CreerTransaction(false, transaction);
    ASSERT_TRUE(transaction);
    // The object is found by the name it was built with, which shows that it was attached on
    // creation, before the transaction ends.
    EXPECT_NE(transaction->GetInfoSupplementaire(QStringLiteral("seances")), nullptr);
    transaction->Commit();
  }
  EXPECT_EQ(journal, (QStringList{"liens commit", "seances commit", "effectifs commit"}));
  // A cache gone takes no part; the others keep their order.
  journal.clear();
  // Declaring null for a kind withdraws its participant, and later transactions no longer ask it
  // for anything.
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptGestionSeanceDeService, nullptr);
  {
    Ptr<ITransactionBase> transaction;
    stand.NetBase->CreerTransaction(false, transaction);
    transaction->Rollback();
  }
  EXPECT_EQ(journal, (QStringList{"liens rollback", "effectifs rollback"}));
  // The stand was declared first and so outlives the caches, for which it was given bare pointers.
  // Each kind still declared is withdrawn before the caches go.
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheLiens, nullptr);
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheEffectifCalcule, nullptr);
}

// A nested level without an object gets the caches' infos as a nested
// transaction does, each level its own, ended with it.
TEST(NetBaseKS, ChaqueNiveauImbriqueSansObjetRecoitLesInfosDesCaches) {
  // Follows three depths: an outer transaction at level 0 and two levels inside it that are known
  // only by an identifier until an object is asked for.
  TStandNetBaseKS stand;
  QStringList journal;
  auto liens = Nouveau<TCacheEssai>(QStringLiteral("liens"), &journal);
  auto seances = Nouveau<TCacheEssai>(QStringLiteral("seances"), &journal);
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptGestionSeanceDeService, seances.get());
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheLiens, liens.get());
  Ptr<ITransactionBase> appel;
  stand.NetBase->CreerTransaction(false, appel);
  journal.clear();
  uint64_t premier = 0, second = 0;
  // Returns the level's identifier through the argument; that identifier is what ends the level
  // later. The test stops if a level cannot be opened, as the identifier would then mean nothing.
  ASSERT_TRUE(stand.NetBase->OuvrirNiveauImbrique(premier));
  ASSERT_TRUE(stand.NetBase->OuvrirNiveauImbrique(second));
  // Ends the inner level alone. One pair of lines appears, which shows that the first level and
  // the outer transaction keep their own objects untouched.
  stand.NetBase->TerminerNiveauImbrique(second, false);
  EXPECT_EQ(journal, (QStringList{"liens rollback", "seances rollback"}));
  // Opens a new level in place of the one undone, reusing the variable. The first level is still
  // open, so this one is again at depth 2.
  ASSERT_TRUE(stand.NetBase->OuvrirNiveauImbrique(second));
  Ptr<ITransactionBase> courante;
  stand.NetBase->GetTransactionCourante(courante);  // the levels get their objects, with their infos
  ASSERT_TRUE(courante);
  // The outer transaction counts as 0, the first level as 1 and the second as 2.
  EXPECT_EQ(courante->GetNiveau(), 2);
  EXPECT_NE(courante->GetInfoSupplementaire(QStringLiteral("seances")), nullptr);
  // Levels are ended from the inside out. Added to the pair left by the rollback, the two commits
  // bring the journal to six lines.
  stand.NetBase->TerminerNiveauImbrique(second, true);
  stand.NetBase->TerminerNiveauImbrique(premier, true);
  EXPECT_EQ(journal, (QStringList{"liens rollback", "seances rollback", "liens commit", "seances commit", "liens commit",
                                  "seances commit"}));
  journal.clear();
  // The outer transaction still has its own objects after both levels have ended, so its commit
  // writes exactly one more pair.
  appel->Commit();
  EXPECT_EQ(journal, (QStringList{"liens commit", "seances commit"}));
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheLiens, nullptr);
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptGestionSeanceDeService, nullptr);
}

// ---------------------------------------------------------------------------
// The readability check.

namespace netbaseks_test {
// A base file head of the database formats, written by hand: signature,
// format 1.4, product 4, kind 2, country 0, the version's four numbers, no
// DATA block, flags 0, an identifier, an empty parameter section.
QByteArray EnteteBaseOr(uint16_t ASignature, const TypeVersion& AVersion) {
  // Appends its integers as four raw bytes in the machine's order, the same order that
  // NomsDonneesFichier reads.
  QByteArray o;
  const auto entier = [&](int32_t n) { o.append(reinterpret_cast<const char*>(&n), 4); };
  // The signature goes low byte first: 3342 is 0x0D0E and gives the bytes 0E 0D, 2120 is 0x0848
  // and gives 48 08.
  o.append(char(ASignature & 0xFF)).append(char(ASignature >> 8)).append(char(1)).append(char(4));
  entier(4);
  entier(2);
  entier(0);
  // The count of numbers precedes them, and each one, held as a byte, is widened to four bytes in
  // the file.
  entier(int32_t(AVersion.Numeros.size()));
  for (uint8_t n : AVersion.Numeros) entier(n);
  entier(0);
  entier(0);
  const QByteArray guid("{0B5E2A61-3C4D-4E7F-8A90-1B2C3D4E5F60}");
  // The identifier is preceded by its length in a single byte, unlike the section name below,
  // whose length takes four. The 36 characters and two braces make 38.
  o.append(char(guid.size())).append(guid).append(char(0));
  // The section is its name, with the length 5 in front, followed by a zero.
  entier(5);
  o.append("PARAM");
  entier(0);
  return o;
}

// Writes 16-bit words, low byte first. The twelve words used by the tests make a head of 24 bytes.
QByteArray EnteteMultiFichier(std::initializer_list<uint16_t> AMots) {
  QByteArray o;
  for (uint16_t m : AMots) o.append(char(m & 0xFF)).append(char(m >> 8));
  return o;
}
}  // namespace netbaseks_test

// Puts each head to two calls: the examination, which refuses by throwing, and the acceptance
// check, which answers with a code. The two must agree.
TEST(NetBaseKS, ControleDeLisibiliteDesFichiers) {
  TStandNetBaseKS stand;
  QTemporaryDir dossier;
  // Both 9.5 cases expect this same text although their signatures differ, so the refusal has to
  // depend on the version and not on the format.
  const QString tropAncienne = QStringLiteral(
      "KALOSTRENNIUM 2015 - 0 ne permet pas de relire les bases enregistrées avec la version 2011 - 5. Vous devez "
      "d'abord télécharger KALOSTRENNIUM 2012 puis ouvrir et enregistrer votre base. ");
  const struct {
    const char* cas;
    QByteArray octets;
    int32_t reponse;  // of the check, once the file is examined
    QString message;  // of the refusal; empty when examined without one
  } cas[] = {
      {"ancien format 9.5", EnteteBaseOr(3342, {9, 5, 0, 0}), -1, tropAncienne},
      {"ancien format 10.0", EnteteBaseOr(3342, {10, 0, 0, 0}), 1, {}},
      {"format courant 9.5", EnteteBaseOr(2120, {9, 5, 0, 0}), -1, tropAncienne},
      {"format courant 12.0.3", EnteteBaseOr(2120, {12, 0, 3, 0}), 1, {}},
      {"multi-fichier 3.1.1.5", EnteteMultiFichier({3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5}), -1, {}},
      {"postérieur au programme", EnteteBaseOr(2120, {13, 0, 1, 0}), -1,
       QStringLiteral("Lecture de base ultérieure impossible")},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const QString chemin = dossier.filePath(QString::fromUtf8(c.cas) + QStringLiteral(".kal"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.octets);
    f.close();
    uint8_t produit = 0;
    TypeVersion version;
    QString message;
    try {
      // A refusal arrives as an exception, whose message is kept for comparison. An accepted file
      // returns normally and leaves the message empty.
      stand.NetBase->ExaminerFichier(chemin, produit, version);
    } catch (EResultat& e) {
      message = e.GetResultat()->GetMessage();
    }
    // There are three outcomes: an accepted file must give no message, a refusal with a known text
    // must match it in full, and the multi-file case, which has no text in the table, is checked
    // on a fragment only.
    if (c.reponse == 1) {
      EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    } else if (!c.message.isEmpty()) {
      EXPECT_EQ(message, c.message);
    } else {
      EXPECT_TRUE(message.contains(QStringLiteral("ne permet pas de relire"))) << message.toStdString();
    }
    Ptr<IResultat> erreur;
    // Asked after the exception has been caught, so that the numeric answer is compared for
    // refused files too.
    EXPECT_EQ(stand.NetBase->AccepterExamen(stand.NetBase->ListeNetFormatterClass(), 1, erreur, produit, version),
              c.reponse);
  }
}

// ---------------------------------------------------------------------------
// The external files after a save under another name.

namespace netbaseks_test {
// Creates the parent folders as needed, so a test can set up a tree by naming its files. A failed
// ASSERT leaves only this function, which must return void for that reason; the calling test
// records the failure and goes on.
void EcrireFichierEssai(const QString& AChemin, const QByteArray& AContenu = "x") {
  QDir().mkpath(QFileInfo(AChemin).absolutePath());
  QFile f(AChemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(AContenu);
}

// The files under AChemin, relative, sorted.
QStringList ArborescenceEssai(const QString& AChemin) {
  QStringList fichiers;
  QDir racine(AChemin);
  // A lambda cannot call itself by name unless it is stored in a variable it captures, hence the
  // std::function held by reference.
  std::function<void(const QString&)> parcourir = [&](const QString& ADossier) {
    QDir d(ADossier);
    // Hidden and system entries are included so that leftovers with a dotted name, and links that
    // lead nowhere, are listed as well and cannot escape the comparisons.
    for (const QFileInfo& i : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
      // A link to a folder is listed as an entry and not followed, which keeps the walk inside the
      // tree and free of loops. A folder with no entries leaves no trace in the result.
      if (i.isDir() && !i.isSymLink()) parcourir(i.filePath());
      else fichiers << racine.relativeFilePath(i.filePath());
    }
  };
  // A folder that does not exist gives the same empty list as an empty one.
  if (racine.exists()) parcourir(AChemin);
  // The walk mixes files with the contents of folders, so sorting gives the expected lists one
  // stable order.
  fichiers.sort();
  return fichiers;
}

}  // namespace netbaseks_test

// The folder is the base's path without its last extension, so "a.b.kal" keeps "a.b". The path is
// also normalised, which takes "/bases/../x" to "/x", and an empty path stays empty.
TEST(NetBaseKS, DossierDesFichiersExternes) {
  EXPECT_EQ(RepertoireFichiersExternesKS(QStringLiteral("/bases/Lycee.kal")), QStringLiteral("/bases/Lycee"));
  EXPECT_EQ(RepertoireFichiersExternesKS(QStringLiteral("/bases/a.b.kal")), QStringLiteral("/bases/a.b"));
  EXPECT_EQ(RepertoireFichiersExternesKS(QStringLiteral("/bases/../x/Lycee.kal")), QStringLiteral("/x/Lycee"));
  EXPECT_EQ(RepertoireFichiersExternesKS(QString()), QString());
}

TEST(NetBaseKS, LesFichiersExternesSuiventLaBaseEnregistreeSousUnAutreNom) {
  QTemporaryDir dossier;
  const QString d = dossier.path();
  EcrireFichierEssai(d + "/Lycee/photo.jpg");
  EcrireFichierEssai(d + "/Lycee/Enseignants/12.jpg");
  // Already present in the target folder, to show that the copy replaces the folder and does not
  // merge into it.
  EcrireFichierEssai(d + "/autre/College/ancien.txt");
  auto progression = Nouveau<test::TProgressionTest>();
  // Starts from 99 so that the 0 and 2 expected below can only come from the copy setting them.
  progression->Valeur = progression->Min = 99;
  CopierFichiersExternesKS(d + "/Lycee.kal", d + "/autre/College.kal", progression.get());
  // The target's folder is replaced whole by a copy; the former is untouched.
  EXPECT_EQ(ArborescenceEssai(d + "/autre/College"), (QStringList{"Enseignants/12.jpg", "photo.jpg"}));
  EXPECT_EQ(ArborescenceEssai(d + "/Lycee"), (QStringList{"Enseignants/12.jpg", "photo.jpg"}));
  // Lists the parent folder as well: a temporary copy left beside the target would appear here.
  EXPECT_EQ(ArborescenceEssai(d + "/autre"), (QStringList{"College/Enseignants/12.jpg", "College/photo.jpg"}));
  EXPECT_EQ(progression->Texte, QStringLiteral("Copie des fichiers externes"));
  EXPECT_EQ(progression->Min, 0u);
  // The upper bound is the number of files copied, those of subfolders included: photo.jpg and
  // Enseignants/12.jpg.
  EXPECT_EQ(progression->Max, 2u);
  EXPECT_EQ(progression->Valeur, 2u);
  EXPECT_TRUE(progression->Visible);
  // The same name in the same folder: nothing copied, nothing touched.
  auto autre = Nouveau<test::TProgressionTest>();
  CopierFichiersExternesKS(d + "/Lycee.kal", d + "/Lycee.kal", autre.get());
  // The progress display must not even be shown when source and target are the same folder.
  EXPECT_FALSE(autre->Visible);
  EXPECT_EQ(ArborescenceEssai(d + "/Lycee"), (QStringList{"Enseignants/12.jpg", "photo.jpg"}));
}

TEST(NetBaseKS, UneCopieRefuseeOuEchoueeNeDetruitRien) {
  QTemporaryDir dossier;
  const QString d = dossier.path();
  EcrireFichierEssai(d + "/Bases/Lycee/photo.jpg");
  EcrireFichierEssai(d + "/Bases/Lycee.kal", "base");
  EcrireFichierEssai(d + "/Bases/Lycee/Sous/Interne.kal", "base");
  // Snapshot of the whole tree, compared after each refusal to show that nothing was removed,
  // added or moved.
  const QStringList avant = ArborescenceEssai(d);
  // Saved as the folder that holds the base's folder, or inside it: refused.
  for (const QString& cible : {d + "/Bases.kal", d + "/Bases/Lycee/Sous.kal", d + "/Bases/Lycee/Sous/Interne.kal"}) {
    SCOPED_TRACE(cible.toStdString());
    // Replacing the target folder would destroy the source in the first case, where "Bases" holds
    // "Bases/Lycee". In the other two the target lies inside the source, and the copy would be
    // copying into itself. The refusal must therefore come before anything is touched.
    EXPECT_THROW(CopierFichiersExternesKS(d + "/Bases/Lycee.kal", cible, nullptr), Exception);
    EXPECT_EQ(ArborescenceEssai(d), avant);
  }
  // Back from inside: refused as well.
  EXPECT_THROW(CopierFichiersExternesKS(d + "/Bases/Lycee/Sous/Interne.kal", d + "/Bases/Lycee.kal", nullptr),
               Exception);
  // Here the source folder would be "Lycee/Sous/Interne", which does not exist on disk, yet the
  // target "Lycee" encloses it. The relation between the paths is enough for a refusal.
  EXPECT_EQ(ArborescenceEssai(d), avant);
  // A file of the former folder that cannot be copied (a link to nothing):
  // the target's previous folder stays as it was, and no copy is left beside it.
  EcrireFichierEssai(d + "/Cible/College/garde.txt");
  // The link itself is created, but its target does not exist, so reading the file fails in the
  // course of the copy.
  ASSERT_TRUE(QFile::link(d + "/nulle-part.jpg", d + "/Bases/Lycee/casse.jpg"));
  EXPECT_THROW(CopierFichiersExternesKS(d + "/Bases/Lycee.kal", d + "/Cible/College.kal", nullptr), Exception);
  // The old folder may be given up only once the new copy is complete. The listing shows hidden
  // names and dead links, so the remains of a partial copy would be seen.
  EXPECT_EQ(ArborescenceEssai(d + "/Cible"), QStringList{"College/garde.txt"});
}

// ---------------------------------------------------------------------------
// The product's formats.

TEST(NetBaseKS, LaListeDesFormatsDuProduit) {
  auto liste = Nouveau<TListeNetFormatterClassKS>();
  // Format classes are compared by address, as each has a single descriptor object returned by
  // Class().
  EXPECT_EQ(liste->ClasseCourante(), &TSupFormatterKalMonoFichier::Class());
  EXPECT_EQ(liste->Classes(), (std::vector<const TNetFormatterClass*>{&TSupFormatterSMPMultiFichier::Class(),
                                                                       &TSupFormatterKalMonoFichier::Class(),
                                                                       &TNetDataBaseFormatterKS7::Class()}));
  const struct {
    const char* cas;
    QByteArray octets;
    const TNetFormatterClass* classe;
    TypeVersion version;
  } cas[] = {
      {"48 08", EnteteBaseOr(2120, {12, 0, 2, 0}), &TSupFormatterKalMonoFichier::Class(), {12, 0, 2, 0}},
      {"0E 0D", EnteteBaseOr(3342, {7, 5, 0, 0}), &TNetDataBaseFormatterKS7::Class(), {7, 5, 0, 0}},
      {"3.1.1 ... 5", EnteteMultiFichier({3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5}), &TSupFormatterSMPMultiFichier::Class(),
       {3, 1, 1, 5}},
      {"3.1.0 ... 5", EnteteMultiFichier({3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}), &TSupFormatterSMPMultiFichier::Class(),
       {3, 1, 0, 0}},
      {"high bytes ignored", EnteteMultiFichier({7, 1, 99, 0x7FFF, 0, 0, 0, 0, 0, 0, 0, 99}),
       &TSupFormatterSMPMultiFichier::Class(), {7, 1, 99, 99}},
      {"w0 8", EnteteMultiFichier({8, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5}), nullptr, {}},
      {"w1 2", EnteteMultiFichier({3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5}), nullptr, {}},
      {"w11 100", EnteteMultiFichier({3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 100}), nullptr, {}},
      {"23 bytes", EnteteMultiFichier({3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5}).left(23), nullptr, {}},
      {"1 byte", QByteArray(1, '\x03'), nullptr, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    TMemoryStream flux;
    flux.Write(c.octets.constData(), int32_t(c.octets.size()));
    // Writing leaves the position at the end; without this the examination would have nothing to
    // read.
    flux.SetPosition(0);
    Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
    uint8_t produit = 0;
    TypeVersion version;
    // Starts as null, the value expected when no format recognises the bytes.
    const TNetFormatterClass* classe = nullptr;
    const int32_t code = liste->ExaminerFormatter(formateur.get(), QStringLiteral(".kal"), produit, version, classe);
    EXPECT_EQ(classe, c.classe);
    // The examination must put the stream back at its start, whether or not a format was found, so
    // that whoever reads next sees the whole file.
    EXPECT_EQ(flux.Position(), 0);
    if (!c.classe) {
      // Product and version mean something only when a format was found, so these cases stop here.
      EXPECT_EQ(code, -1);
      continue;
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(produit, 4);
    EXPECT_EQ(version, c.version);
  }
  EXPECT_EQ(TSupFormatterSMPMultiFichier::Class().EncodageFichier(), TypeEncodageFormateur::ANSI);
  EXPECT_EQ(TSupFormatterSMPMultiFichier::Class().ProduitFormatter(), 4);
}

TEST(NetBaseKS, LesAnciensNomsDesFichiersAvant8) {
  // Both pointers may be null here, because translating a name reads no stream.
  Detenu<TNetDataBaseFormatterKS7> ks7 =
      NouveauDetenu<TNetDataBaseFormatterKS7>(TypeEncodageFormateur::ANSI, nullptr, nullptr);
  const struct {
    const char* nom;
    TypeVersion version;
    const char* traduit;
  } cas[] = {
      {"SMS", {7, 5}, "SMSENVOYE"},
      {"COURRIERENVOYE", {7, 9, 9, 9}, "LETTREENVOYEE"},
      {"SMS", {8, 0, 0}, "SMS"},
      {"COURRIERENVOYE", {8, 0, 0, 1}, "COURRIERENVOYE"},
      {"COURS", {7, 0}, "COURS"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    QString traduit;
    ks7->TraduireNomNetDonnee(QString::fromLatin1(c.nom), c.version, traduit);
    EXPECT_EQ(traduit, QString::fromLatin1(c.traduit));
  }
  // The writing format keeps every name.
  Detenu<TSupFormatterKalMonoFichier> kal =
      NouveauDetenu<TSupFormatterKalMonoFichier>(TypeEncodageFormateur::UTF8, nullptr, nullptr);
  QString traduit;
  // Uses a version below 8 on purpose: the earlier format would turn this name into SMSENVOYE, so
  // the result shows that the translation belongs to that format alone.
  kal->TraduireNomNetDonnee(QStringLiteral("SMS"), TypeVersion{7, 5}, traduit);
  EXPECT_EQ(traduit, QStringLiteral("SMS"));
}

}  // namespace ks

namespace ks {
// A base sent whole and read by another writes the same bytes again.
TEST(NetBaseKS, UneBaseRecueSEcritALIdentique) {
  // Goes from a base to bytes, to a second base and to bytes again. One civility is added so that
  // the comparison covers a table with a row in it.
  essai::TStandNetBaseKS stand;
  TypeCivilite civilite;
  stand.Base->XiCivilite()->InitialiserNouvelArticle(civilite);
  civilite.Nom = QStringLiteral("Mme");
  stand.Base->XiCivilite()->CreerArticle(civilite);
  const QByteArray ecrit = essai::OctetsFluxEssai(*stand.NetBase);
  essai::TStandNetBaseKS relu;
  ASSERT_TRUE(essai::LireFluxRecuEssai(*relu.NetBase, ecrit));
  const QByteArray reecrit = essai::OctetsFluxEssai(*relu.NetBase);
  // Advances to the first byte that differs, or to the end of the shorter array.
  qsizetype i = 0;
  while (i < std::min(ecrit.size(), reecrit.size()) && ecrit[i] == reecrit[i]) ++i;
  // Needed beside the next check: if the second array were the first with bytes added, the index
  // would still reach the end of the first.
  EXPECT_EQ(reecrit.size(), ecrit.size());
  // On failure, prints up to 80 bytes of each array from 40 before the difference: a difference at
  // 100 shows bytes 60 to 139, one at 10 starts at 0.
  EXPECT_EQ(i, ecrit.size()) << ecrit.mid(std::max<qsizetype>(0, i - 40), 80).toHex(' ').toStdString() << "\n"
                             << reecrit.mid(std::max<qsizetype>(0, i - 40), 80).toHex(' ').toStdString();
}
}  // namespace ks



// ---------------------------------------------------------------------------
// A whole base file of the earlier database format (NetBaseKSEssai.h),
// read through the product's formatter list.

namespace ks {
namespace netbaseks_test {

// Gives each civility as its ident and name. Numeros yields the numbers that Lire takes, which are
// a separate thing from the Ident field. The sort is on text, so "10:" would come before "3:".
QStringList CivilitesLues(TBaseXiKS* ABase) {
  QStringList noms;
  TXiCivilite* table = ABase->XiCivilite();
  for (uint32_t n : table->Numeros()) noms << QStringLiteral("%1:%2").arg(table->Lire(n).Ident).arg(table->Lire(n).Nom);
  noms.sort();
  return noms;
}

}  // namespace netbaseks_test

TEST(NetBaseKS, UnFichierDeLAncienFormatSeLitEntierEtSEnregistreAuFormatCourant) {
  using namespace netbaseks_test;
  QTemporaryDir dossier;
  // A program of 10.5 reads files from 7 on.
  const TypeVersion programme{10, 5, 0, 0};
  const struct {
    const char* cas;
    TypeVersion version;
    QStringList erreurs;  // the items the read did not know
  } cas[] = {
      {"7.5: older names", {7, 5, 0, 0}, {}},
      {"8.0.0: the names as they stand", {8, 0, 0, 0}, {"COURRIERENVOYE", "SMS"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    // The first three characters of the case name give the file name, "7.5.kal" or "8.0.kal". The
    // end of the test opens "7.5.kal" again, so renaming that case would break it.
    const QString chemin = dossier.filePath(QString::fromLatin1(c.cas).left(3) + QStringLiteral(".kal"));
    {
      // The block closes the file, and so flushes it, before the storage opens it.
      QFile f(chemin);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(essai::FichierAncienFormatOrKS(c.version));
    }
    TStandNetBaseKS stand(true, programme);
    uint8_t produit = 0;
    TypeVersion version;
    stand.NetBase->ExaminerFichier(chemin, produit, version);
    EXPECT_EQ(produit, 4);
    EXPECT_EQ(version, c.version);
    auto* liste = dynamic_cast<TListeNetFormatterClassKS*>(stand.NetBase->ListeNetFormatterClass());
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->ClasseExaminee(), &TNetDataBaseFormatterKS7::Class());

    // Collects what the read reports without giving up; a failure that stops the read arrives as
    // an exception instead.
    Ptr<IResultat> erreur;
    try {
      stand.NetBase->LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
    } catch (EResultat& e) {
      FAIL() << MessageResultatComplet(e.GetResultat().get(), true, QStringLiteral(" / ")).toStdString();
    }
    const QString message = erreur ? MessageResultatComplet(erreur.get(), true, QStringLiteral(" / ")) : QString();
    // At 8.0.0 the two old names are no longer translated, so their items are unknown. They must
    // be named in the report, yet the base still counts as loaded below.
    for (const QString& nom : c.erreurs) EXPECT_TRUE(message.contains(nom)) << message.toStdString();
    if (c.erreurs.isEmpty()) {
      EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    }
    EXPECT_TRUE(stand.NetBase->EstChargee());

    // The head: flags, product; the base now at the program's version and,
    // converted across a minor version, a new base: a new identifier.
    EXPECT_NE(stand.NetBase->GetIdentifiantBase(), QStringLiteral("{7A1C4E20-5B3D-4F6A-9E81-2C0D3B4A5F69}"));
    // The new identifier has the usual form: 36 characters and two braces.
    EXPECT_EQ(stand.NetBase->GetIdentifiantBase().size(), 38);
    EXPECT_EQ(stand.NetBase->GetFlagsBase(), 0x10u);
    EXPECT_EQ(stand.NetBase->ProduitFormat(), 4);
    EXPECT_EQ(TypeVersion(stand.NetBase->GetVersionDonnees(), 3), TypeVersion(programme, 3));
    // The parameters item and its 20 blocks, bound to the base's sets.
    ASSERT_NE(stand.NetBase->NetDonneeParametres(), nullptr);
    // Compares pointers, so reading the file must have left each block bound to the base's own set
    // and not to a replacement.
    for (const TBlocParametresKS& bloc : BlocsParametresKS())
      EXPECT_EQ(stand.NetBase->NetParametres(bloc.Parametres)->Parametres(), stand.Base->Parametres(bloc.Parametres));
    // The civilities of the file, no initial rows added over them.
    EXPECT_EQ(CivilitesLues(stand.Base.Base.get()), (QStringList{"3:M.", "7:Mme"}));
  }

  // The 7.5 file read, then written by the writing class: the current
  // signature, the tables under their present names, the texts in UTF-8.
  TStandNetBaseKS stand(true, programme);
  const QString chemin = dossier.filePath(QStringLiteral("7.5.kal"));
  Ptr<IResultat> erreur;
  // Reads the file on a new stand without calling ExaminerFichier first: the reading finds the
  // format by itself.
  stand.NetBase->LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
  // The table head's ident counter (7) was read: the next civility is 8.
  TypeCivilite civilite;
  stand.Base->XiCivilite()->InitialiserNouvelArticle(civilite);
  civilite.Nom = QStringLiteral("Mlle");
  EXPECT_EQ(stand.Base->XiCivilite()->Lire(stand.Base->XiCivilite()->CreerArticle(civilite)).Ident, 8u);
  // The default site the reading added would be written in the layout of
  // sites before 11.0.0, which is read only: a program of 10.5 is only
  // simulated here, the base written holds no site.
  stand.Base->XiSite()->Vider();
  const QByteArray ecrit = essai::OctetsFluxEssai(*stand.NetBase);
  // These are the two bytes of signature 2120, so the base has left the earlier format although it
  // was read from it.
  EXPECT_EQ(ecrit.left(2), QByteArray::fromHex("4808"));
  const QStringList noms = NomsDonneesFichier(ecrit);
  // The translation made on reading is lasting: the new names are what the base writes, and the
  // old ones must not come back beside them.
  EXPECT_TRUE(noms.contains(QStringLiteral("LETTREENVOYEE")));
  EXPECT_TRUE(noms.contains(QStringLiteral("SMSENVOYE")));
  EXPECT_FALSE(noms.contains(QStringLiteral("SMS")));
  EXPECT_FALSE(noms.contains(QStringLiteral("COURRIERENVOYE")));
  EXPECT_EQ(noms.first(), QStringLiteral("PARAMBASE"));
  EXPECT_EQ(noms.last(), QStringLiteral("NOTIFICATIONS"));
  // Written at 10.5, the tables made current in 11.0.0 keep their older
  // layouts, which a stream never carries: the bytes are read back as a file.
  TStandNetBaseKS refus;
  EXPECT_FALSE(essai::LireFluxRecuEssai(*refus.NetBase, ecrit));
  const QString copie = dossier.filePath(QStringLiteral("relu.kal"));
  {
    QFile f(copie);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ecrit);
  }
  TStandNetBaseKS relu(true, programme);
  Ptr<IResultat> erreurRelu;
  relu.NetBase->LireBaseDepuisFichiers(copie, {}, erreurRelu, nullptr, nullptr, nullptr);
  // The rows are worth comparing only if the base was loaded, hence a check that ends the test.
  ASSERT_TRUE(relu.NetBase->EstChargee());
  // The two civilities of the original file and the one added since must all survive the second
  // round, with their idents unchanged.
  EXPECT_EQ(CivilitesLues(relu.Base.Base.get()), (QStringList{"3:M.", "7:Mme", "8:Mlle"}));
}

// The same older bytes sent by a peer: a stream is never converted, and its
// layouts are read only, so the base is refused whole, not loaded, in an
// older or a newer program; the bytes written in the current format are read.
TEST(NetBaseKS, UneBaseAnterieureRecueEnFluxEstRefusee) {
  using namespace netbaseks_test;
  for (const TypeVersion& programme : {TypeVersion{10, 5, 0, 0}, TypeVersion{13, 0, 0, 1}}) {
    // Adds the program's version to any failure message, since both passes run the same checks.
    SCOPED_TRACE(programme.EnChaine(QStringLiteral("."), 0).toStdString());
    TStandNetBaseKS stand(true, programme);
    EXPECT_FALSE(essai::LireFluxRecuEssai(*stand.NetBase, essai::FichierAncienFormatOrKS({7, 5, 0, 0})));
    EXPECT_FALSE(stand.NetBase->EstChargee());
    // The file does hold civilities, as the read from disk in the test above shows, so an empty
    // list proves that no part of the refused stream stayed in the base.
    EXPECT_TRUE(CivilitesLues(stand.Base.Base.get()).isEmpty());
  }
}

}  // namespace ks
