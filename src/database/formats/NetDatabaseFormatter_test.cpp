/*
 * Checks the base-file format from both ends: whole files are compared with golden bytes, and
 * small files built by hand probe each head layout and each way a block can be damaged. A
 * CoteFichierBase holds one side, with its tables, its in-memory stream and the base whose Journal
 * logs the calls it receives; a test usually fills one side, writes it, loads the bytes into a
 * second side and reads them there. Reading goes in a fixed order: head and parameters, then data
 * blocks while NetDonneeSuit answers true, then commands while CommandeSuit does. Damaged input is
 * expected either to raise EExceptionLectureStream or to leave messages while the rest is still
 * read. Many tests cut or patch the golden file at fixed offsets, so a change of its layout means
 * recomputing them.
 */
#include "database/formats/NetDatabaseFormatter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/testing/FormateursTest.h"
#include "database/commandes/CommandesModifications.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/FichierNetBaseEssai.h"

namespace ks {
namespace netdatabaseformatter_test {
using essai::CoteFichierBase;
using essai::LireTout;

// A base file's bytes, built by hand field by field.
struct OctetsFichier {
  // The bytes built so far. Each method appends here and returns the object, so that a head reads
  // as one chain in the order of its fields; .o at the end takes the result.
  QByteArray o;
  OctetsFichier& Hexa(const char* AHexa) {
    // fromHex skips characters that are not hex digits, so the spaces between bytes are only for
    // reading.
    o += QByteArray::fromHex(AHexa);
    return *this;
  }
  OctetsFichier& Entier(uint32_t AValeur) {
    // Low byte first whatever the host: 7 gives 07 00 00 00, and 0x105 gives 05 01 00 00.
    for (int i = 0; i < 4; ++i) o += char(AValeur >> (8 * i));
    return *this;
  }
  OctetsFichier& Texte(const QByteArray& ATexte) {
    // The length counts bytes, not characters, and no zero ends the text: "P=1" takes 4 + 3 = 7
    // bytes, the size that Parametres announces.
    Entier(uint32_t(ATexte.size()));
    o += ATexte;
    return *this;
  }
  // A short string of ATaille bytes: length byte, characters, zeros.
  OctetsFichier& Courte(const QByteArray& ATexte, int ATaille) {
    // ATexte must hold at most ATaille - 1 bytes, and at most 255 for its length to fit in one
    // byte. A 38-byte identifier in a field of 40 gives 1 + 38 + 1 zero; a longer text would get
    // no padding and push every later field out of place.
    o += char(ATexte.size());
    o += ATexte;
    o += QByteArray(ATaille - 1 - ATexte.size(), '\0');
    return *this;
  }
  OctetsFichier& Version(std::initializer_list<uint32_t> ANumeros) {
    // Writes the numbers alone. Layouts that store how many there are need an Entier before this
    // call.
    for (uint32_t n : ANumeros) Entier(n);
    return *this;
  }
  // "PARAM", its size, and "P=1".
  OctetsFichier& Parametres() { return Texte("PARAM").Entier(7).Texte("P=1"); }
};

// The message of what reading the whole file raises, "EExceptionLectureStream: ..."
QString RefusDe(CoteFichierBase& ACote, const TNetFormatterClass& AClasse = TNetDatabaseFormatter::Class()) {
  QString classe;
  // A statement of its own because the call also fills classe: joined in a single expression,
  // classe could be read before it is set.
  const QString message = test::MessageDe([&] { LireTout(ACote, AClasse); }, &classe);
  return classe + ": " + message;
}

// A server of product 4 (KALOSTRENNIUM) is the writer.
class NetDatabaseFormatterServeur : public ::testing::Test {
 protected:
  // The tests that write a file run in this fixture, since the writer's identity comes from this
  // extension; the plain TEST cases only read.
  void SetUp() override {
    Ptr<IInformationApplication> information(Nouveau<TInformationApplicationProvisoire>(
        TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{6, 0}));
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
  }
  // The dictionary is reached through static calls and outlives the test object, so the extension
  // has to be removed here or the next tests would still find it.
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID); }

  // The side of the golden file.
  static void Remplir(CoteFichierBase& ACote) {
    // Numbers are given in order of addition, from 1 in each table: A is 1, Bé is 2, and C is 1 in
    // its own table. The commands below name the rooms by these numbers, and the golden bytes
    // depend on this order and these values.
    ACote.Ajouter(ACote.base->Salles, QStringLiteral("A"), 10);
    ACote.Ajouter(ACote.base->Salles, QStringLiteral("Bé"), 20);
    ACote.Ajouter(ACote.base->Amphis, QStringLiteral("C"), 300);
    ACote.netbase->Flags = 2;
  }
};

}  // namespace netdatabaseformatter_test

using netdatabaseformatter_test::CoteFichierBase;
using essai::LireTout;
using netdatabaseformatter_test::NetDatabaseFormatterServeur;
using netdatabaseformatter_test::OctetsFichier;
using netdatabaseformatter_test::RefusDe;

// Writing is compared byte for byte with the golden file, then reading starts from the golden
// bytes rather than from what was just written, so an error made alike on both sides cannot cancel
// out.
TEST_F(NetDatabaseFormatterServeur, EcritLeFichierOrEtLeRelitEgal) {
  CoteFichierBase source;
  Remplir(source);
  source.Ecrire(TNetFormatterBaseUtilisateurs::Class());
  // Compared as spaced hex so that a failure prints bytes that can be read.
  EXPECT_EQ(source.Octets().toHex(' ').toUpper(), essai::FichierBaseOr().toHex(' ').toUpper());

  CoteFichierBase cible;
  // Emptied first, so that the equality checked below can only come from the file.
  cible.netbase->Identifiant.clear();
  cible.Charger(essai::FichierBaseOr());
  // The users-base class refuses product 4: the base class's reader reads it.
  Detenu<TNetDatabaseFormatter> f = cible.Formateur(TNetFormatterBaseUtilisateurs::Class());
  Ptr<IResultat> erreur;
  // Called step by step, this class reads a file of product 4 to the end; the refusal shows when
  // LireTout drives the reading, as in LaBaseUtilisateursRefuseUnAutreProduit.
  f->LireParametresAvecConstructeur(false, erreur);
  // The journal fixes the order of the calls on the base as well as their values. ViderBase is
  // absent because this base is not marked as receiving a stream.
  EXPECT_EQ(cible.netbase->Journal, QStringList({"Identifiant", "Flags", "Produit", "SetVersions 6.0.0.1"}));
  EXPECT_EQ(cible.netbase->Identifiant, source.netbase->Identifiant);
  EXPECT_EQ(cible.netbase->Flags, 2u);
  EXPECT_EQ(cible.netbase->ProduitFichier, 4);
  EXPECT_EQ(f->GenreApplicationLu(), 2);
  EXPECT_EQ(f->PaysLu(), 0);
  EXPECT_EQ(cible.fichier->ParametresLus, "P=1");
  TCustomNetDonnee* donnee = nullptr;
  QStringList lues;
  while (f->NetDonneeSuit()) {
    f->LireNetDonnee(donnee, erreur);
    lues << donnee->NomDonnee();
  }
  // The same result served every read above, so one check covers the parameters and both tables.
  EXPECT_FALSE(erreur);
  EXPECT_EQ(lues, QStringList({"SALLES", "AMPHIS"})) << "registration order";
  EXPECT_FALSE(f->CommandeSuit());
  // Each entry is number:name:value, the value being the last argument given to Ajouter.
  EXPECT_EQ(CoteFichierBase::Noms(cible.base->Salles), QStringList({"1:A:10", "2:Bé:20"}));
  EXPECT_EQ(CoteFichierBase::Noms(cible.base->Amphis), QStringList({"1:C:300"}));
}

TEST_F(NetDatabaseFormatterServeur, LesCommandesSontAjouteesALaFinSousLeurNomCourtEtRejoueesDansLOrdre) {
  CoteFichierBase source;
  Remplir(source);
  source.Ecrire(TNetFormatterBaseUtilisateurs::Class());
  // The first command block will start here; the offsets below are counted from it.
  const int64_t finDonnees = source.flux->Size();
  Detenu<TNetDatabaseFormatter> f = source.Formateur(TNetFormatterBaseUtilisateurs::Class());
  Ptr<IResultat> erreur;
  // Added after the data was written, so the room D, number 3, can reach the other side only
  // through the creation command.
  const uint32_t nouvelle = source.Ajouter(source.base->Salles, QStringLiteral("D"), 40);
  source.flux->SetPosition(0);  // appended at the end wherever the stream stands
  f->EcrireCommande(
      Nouveau<TCommandeModificationArticleElementaire>(source.salles.get(), nouvelle, TypeActionNetXi::Creation).get(),
      erreur);
  source.flux->SetPosition(0);
  f->EcrireCommande(
      Nouveau<TCommandeModificationArticleElementaire>(source.salles.get(), 1, TypeActionNetXi::Suppression).get(),
      erreur);
  const QByteArray octets = source.Octets();
  // The first two bytes are compared as 55 01, low byte first: 0x0155 is 341, the signature of the
  // users-base class. Every other byte of the data must match the golden file.
  ASSERT_EQ(octets.left(finDonnees), essai::FichierBaseOr().replace(0, 2, "\x55\x01")) << "data left as it was";
  // "CMD", the size of the rest of the block, then the short name "MA".
  EXPECT_EQ(octets.mid(finDonnees, 7), QByteArray::fromHex("03 00 00 00 43 4D 44"));
  int32_t taille = 0;
  // Copied with memcpy because the offset need not be aligned for an int32_t. The bytes are taken
  // in the host's order, which must be little-endian for the value to be right.
  std::memcpy(&taille, octets.constData() + finDonnees + 7, 4);
  EXPECT_EQ(octets.mid(finDonnees + 11, 6), QByteArray::fromHex("02 00 00 00 4D 41"));
  // The size counts what follows its own field, so the next block starts 4 + 3 bytes of tag, 4 of
  // size and taille bytes further on.
  EXPECT_EQ(octets.mid(finDonnees + 11 + taille, 7), QByteArray::fromHex("03 00 00 00 43 4D 44"));

  CoteFichierBase cible;
  cible.Charger(octets);
  Detenu<TNetDatabaseFormatter> g = cible.Formateur(TNetFormatterBaseUtilisateurs::Class());
  g->LireParametresAvecConstructeur(false, erreur);
  TCustomNetDonnee* donnee = nullptr;
  while (g->NetDonneeSuit()) g->LireNetDonnee(donnee, erreur);
  QStringList classes;
  while (g->CommandeSuit()) {
    Ptr<TCommandeModification> commande;
    g->LireCommande(commande, erreur);
    ASSERT_TRUE(commande);
    classes << commande->ClassName();
    // Reading a command changes nothing in the tables; Traiter applies it. Applied in file order,
    // the creation of 3 and the deletion of 1 leave 2 and 3.
    commande->Traiter(erreur);
  }
  EXPECT_FALSE(erreur);
  EXPECT_EQ(classes, QStringList({"TCommandeModificationArticleElementaire", "TCommandeModificationArticleElementaire"}));
  EXPECT_EQ(CoteFichierBase::Noms(cible.base->Salles), QStringList({"2:Bé:20", "3:D:40"}));
}

// One formatter writes commands of several classes in turn: each block
// carries its own class's short name, whichever was written before it.
TEST_F(NetDatabaseFormatterServeur, DesCommandesDeClassesAlterneesGardentChacuneSonNomCourt) {
  // The batch deletion sits between two elementary commands, so a short name kept from the
  // previous write would show in the second block or the third.
  CoteFichierBase source;
  Remplir(source);
  source.Ecrire(TNetFormatterBaseUtilisateurs::Class());
  Detenu<TNetDatabaseFormatter> f = source.Formateur(TNetFormatterBaseUtilisateurs::Class());
  Ptr<IResultat> erreur;
  const uint32_t nouvelle = source.Ajouter(source.base->Salles, QStringLiteral("D"), 40);
  const uint32_t numeros[] = {1};
  std::vector<int64_t> debuts;
  // The stream's size before each write is where that block will start, as commands are appended
  // at the end.
  debuts.push_back(source.flux->Size());
  f->EcrireCommande(
      Nouveau<TCommandeModificationArticleElementaire>(source.salles.get(), nouvelle, TypeActionNetXi::Creation).get(),
      erreur);
  debuts.push_back(source.flux->Size());
  f->EcrireCommande(Nouveau<TCommandeSuppressionArticlesBatch>(source.salles.get(), numeros).get(), erreur);
  debuts.push_back(source.flux->Size());
  f->EcrireCommande(
      Nouveau<TCommandeModificationArticleElementaire>(source.salles.get(), 2, TypeActionNetXi::Suppression).get(),
      erreur);
  ASSERT_FALSE(erreur);
  const QByteArray octets = source.Octets();
  // After "CMD" and the block's size: the short name, as a string.
  const char* const noms[] = {"02 00 00 00 4D 41", "02 00 00 00 53 42", "02 00 00 00 4D 41"};
  // The name starts 11 bytes into the block: 7 for the tag and 4 for the size.
  for (std::size_t i = 0; i < debuts.size(); ++i)
    EXPECT_EQ(octets.mid(qsizetype(debuts[i] + 11), 6), QByteArray::fromHex(noms[i])) << "command " << i + 1;

  CoteFichierBase cible;
  cible.Charger(octets);
  Detenu<TNetDatabaseFormatter> g = cible.Formateur(TNetFormatterBaseUtilisateurs::Class());
  g->LireParametresAvecConstructeur(false, erreur);
  TCustomNetDonnee* donnee = nullptr;
  while (g->NetDonneeSuit()) g->LireNetDonnee(donnee, erreur);
  QStringList classes;
  while (g->CommandeSuit()) {
    Ptr<TCommandeModification> commande;
    g->LireCommande(commande, erreur);
    ASSERT_TRUE(commande);
    classes << commande->ClassName();
    commande->Traiter(erreur);
  }
  EXPECT_FALSE(erreur);
  EXPECT_EQ(classes, QStringList({"TCommandeModificationArticleElementaire", "TCommandeSuppressionArticlesBatch",
                                  "TCommandeModificationArticleElementaire"}));
  // D is created as 3, the batch removes 1 and the last command removes 2, so only 3 is left.
  EXPECT_EQ(CoteFichierBase::Noms(cible.base->Salles), QStringList({"3:D:40"}));
}

// Only the last command may be lost when a file ends in the middle of a block: the one before it
// must still be applied.
TEST_F(NetDatabaseFormatterServeur, UneCommandeCoupeeALaFinEstSignaleeEtLesPrecedentesGardees) {
  CoteFichierBase source;
  Remplir(source);
  source.Ecrire(TNetFormatterBaseUtilisateurs::Class());
  Detenu<TNetDatabaseFormatter> f = source.Formateur(TNetFormatterBaseUtilisateurs::Class());
  Ptr<IResultat> erreur;
  f->EcrireCommande(
      Nouveau<TCommandeModificationArticleElementaire>(source.salles.get(), 1, TypeActionNetXi::Suppression).get(),
      erreur);
  // The end of the first block. The cuts start one byte later, because a cut exactly here leaves a
  // complete file with one command.
  const int64_t finPremiere = source.flux->Size();
  f->EcrireCommande(
      Nouveau<TCommandeModificationArticleElementaire>(source.salles.get(), 2, TypeActionNetXi::Suppression).get(),
      erreur);
  const QByteArray complet = source.Octets();
  // Cut anywhere in the second block: in its tag, its size, its command.
  for (int64_t coupe = finPremiere + 1; coupe < complet.size(); ++coupe) {
    SCOPED_TRACE(coupe);
    CoteFichierBase cible;
    cible.Charger(complet.left(coupe));
    const QStringList erreurs = LireTout(cible, TNetDatabaseFormatter::Class());
    // Room 1 is gone, so the first command was applied; room 2 is still there, so nothing of the
    // cut one was.
    EXPECT_EQ(CoteFichierBase::Noms(cible.base->Salles), QStringList({"2:Bé:20"})) << "the whole command kept";
    // The tag takes 7 bytes, 4 of length and "CMD". With 1 to 6 of them CommandeSuit sees no
    // command and the reading ends without a message; from 7 on a command is announced and its
    // missing size or body is reported.
    if (coupe >= finPremiere + 7)
      EXPECT_EQ(erreurs, QStringList({"LireCommande /donnees/Essai.kal : Erreur chargement"}));
    else
      EXPECT_TRUE(erreurs.isEmpty()) << "a cut tag is no block";
  }
}

TEST_F(NetDatabaseFormatterServeur, LesBlocsMalFormesDonnentLErreurDuFormat) {
  // The golden file divides into 84 bytes of head, 20 of parameters (tag 9, size 4, text 7), 87
  // for the rooms' block and the rest for the lecture halls. The assertions below stop the test if
  // these offsets no longer hold.
  const QByteArray debut = essai::FichierBaseOr().left(104);  // head and PARAM
  const QByteArray salles = essai::FichierBaseOr().mid(104, 87);
  const QByteArray amphis = essai::FichierBaseOr().mid(191);
  ASSERT_EQ(debut + salles + amphis, essai::FichierBaseOr());
  ASSERT_TRUE(salles.startsWith(QByteArray::fromHex("04 00 00 00 44 41 54 41")));
  ASSERT_TRUE(amphis.startsWith(QByteArray::fromHex("04 00 00 00 44 41 54 41")));
  // Takes the block by value, so the pieces stay intact for the other cases. It overwrites four
  // bytes, low byte first: position 93 is the size of the parameters, 39 the size of the rooms'
  // data and 59 the length of the first room's name.
  auto avecTaille = [](QByteArray ABloc, int APosition, uint32_t ATaille) {
    for (int i = 0; i < 4; ++i) ABloc[APosition + i] = char(ATaille >> (8 * i));
    return ABloc;
  };
  QByteArray sansParam = debut;
  sansParam.replace(84, 9, QByteArray::fromHex("05 00 00 00 50 41 52 41 58"));  // "PARAX"
  // The true sizes are 7 for the parameters and 87 - 43 = 44 for the rooms, so 8 and 45 are off by
  // one, while 0xFFFFFFFF is -1 as a signed number. 0x7FFFFFF0 added to the text's position passes
  // the 32-bit maximum, so a check made on a 32-bit sum would miss it. The head announces two
  // tables: one block or three give the same message, and the unknown SALLEZ counts as a block.
  const struct {
    const char* cas;
    QByteArray octets;
    const char* refus;
  } cas[] = {
      {"PARAM absent", sansParam + salles + amphis, "EExceptionLectureStream: Signature parametres incorrecte"},
      {"PARAM trop long", avecTaille(debut, 93, 8) + salles + amphis,
       "EExceptionLectureStream: Problème taille lue et écrite"},
      {"PARAM au-delà de la fin", avecTaille(debut, 93, 0x7FFFFFFF) + salles + amphis,
       "EExceptionLectureStream: Problème taille lue et écrite"},
      {"un bloc de moins", debut + salles,
       "EExceptionLectureStream: Nombre de tables lues inférieur au nombre de tables écrites"},
      {"un bloc de plus", debut + salles + amphis + QByteArray(salles).replace(12, 6, "SALLEZ"),
       "EExceptionLectureStream: Nombre de tables lues inférieur au nombre de tables écrites"},
      {"DATA trop long", debut + avecTaille(salles, 39, 45) + amphis,
       "EExceptionLectureStream: Différence de taille écrite et lue de la netdonnee SALLES"},
      {"DATA au-delà de la fin", debut + avecTaille(salles, 39, 0x40000000) + amphis,
       "EExceptionLectureStream: Différence de taille écrite et lue de la netdonnee SALLES"},
      {"DATA négatif", debut + avecTaille(salles, 39, 0xFFFFFFFF) + amphis,
       "EExceptionLectureStream: Différence de taille écrite et lue de la netdonnee SALLES"},
      {"nom de DATA coupé", debut + salles.left(12), "EExceptionLectureStream: Erreur de lecture du flux"},
      {"texte d'un article au-delà de la fin", debut + avecTaille(salles, 59, 0x7FFFFFF0) + amphis,
       "EExceptionLectureStream: Différence de taille écrite et lue de la netdonnee SALLES"},
      {"DATA en double", debut + salles + salles,
       "EExceptionLectureStream: La netdonnee SALLES est écrite deux fois dans le fichier"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    // A new side for each case, so that nothing read from one file can hide or cause the refusal
    // of the next.
    CoteFichierBase cible;
    cible.Charger(c.octets);
    EXPECT_EQ(RefusDe(cible), c.refus);
  }
}

TEST_F(NetDatabaseFormatterServeur, UneLongueurQuiDepasseSonBlocEstRefuseeSansRienChanger) {
  // The first room's name says 30 bytes: more than its block holds (24 left),
  // less than the file holds (the lecture halls follow).
  QByteArray salles = essai::FichierBaseOr().mid(104, 87);
  // Confirms that offset 59 holds the name's length, 1, followed by "A". The text starts at 63,
  // which leaves 87 - 63 = 24 bytes in the block.
  ASSERT_EQ(salles.mid(59, 5), QByteArray::fromHex("01 00 00 00 41"));
  salles[59] = char(30);
  CoteFichierBase cible;
  cible.Charger(essai::FichierBaseOr().left(104) + salles + essai::FichierBaseOr().mid(191));
  EXPECT_EQ(RefusDe(cible), "EExceptionLectureStream: Différence de taille écrite et lue de la netdonnee SALLES");
  // No room was added before the refusal, and the reading stopped there, so the lecture halls are
  // empty too.
  EXPECT_TRUE(CoteFichierBase::Noms(cible.base->Salles).isEmpty());
  EXPECT_TRUE(CoteFichierBase::Noms(cible.base->Amphis).isEmpty());
}

TEST_F(NetDatabaseFormatterServeur, UnBlocInconnuEstSauteCompteEtSignale) {
  const QByteArray debut = essai::FichierBaseOr().left(104);
  QByteArray salles = essai::FichierBaseOr().mid(104, 87);
  // The new name has the same length, so every size in the block stays right and only the name is
  // unknown.
  salles.replace(12, 6, "SALLEZ");
  CoteFichierBase cible;
  cible.Charger(debut + salles + essai::FichierBaseOr().mid(191));
  // LireTout would raise if the skipped block were not counted, since the head announces two
  // tables.
  EXPECT_EQ(LireTout(cible, TNetDatabaseFormatter::Class()),
            QStringList({"La netdonnee SALLEZ est écrite dans le fichier mais n'est plus connue (peut-être normal)"}));
  EXPECT_TRUE(CoteFichierBase::Noms(cible.base->Salles).isEmpty());
  EXPECT_EQ(CoteFichierBase::Noms(cible.base->Amphis), QStringList({"1:C:300"}));
}

TEST_F(NetDatabaseFormatterServeur, LaTailleEstJusteQuandLEcrivainEchoue) {
  CoteFichierBase source;
  Remplir(source);
  // Makes the writing of the parameters raise after their text is in the stream.
  source.fichier->EchecParametres = true;
  QString classe;
  EXPECT_EQ(test::MessageDe([&] { source.Ecrire(TNetFormatterBaseUtilisateurs::Class()); }, &classe),
            "paramètres refusés");
  // The size covers the 7 bytes written, and the stream stands after them.
  EXPECT_EQ(source.Octets(), essai::FichierBaseOr().left(104).replace(0, 2, "\x55\x01"));
  EXPECT_EQ(source.flux->Position(), 104);

  // An item that cannot write a record answers its errors; its block keeps what it wrote.
  CoteFichierBase item;
  Remplir(item);
  // Makes the record of room A fail while Bé can still be written.
  item.salles->NomsSansConversion << "A";
  Detenu<TNetDatabaseFormatter> f = item.Formateur(TNetFormatterBaseUtilisateurs::Class());
  Ptr<IResultat> erreur;
  // The steps of the writing are called one by one to look at the result of each item; the head
  // has to come first in the stream.
  f->EcrireEnteteFichier(erreur);
  f->EcrireNetDonnee(item.salles.get(), erreur);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), "Erreur de sérialisation NetDonnee SALLES");
  // A result of its own, so that the error of the rooms cannot be taken for one of the lecture
  // halls.
  Ptr<IResultat> erreurAmphis;
  f->EcrireNetDonnee(item.amphis.get(), erreurAmphis);
  EXPECT_FALSE(erreurAmphis);
  CoteFichierBase cible;
  cible.Charger(item.Octets());
  const QStringList erreurs = LireTout(cible, TNetDatabaseFormatter::Class());
  // The fault shows again on reading but stays within its block: Bé keeps number 2 though record 1
  // is missing, and the next table is read whole.
  EXPECT_EQ(erreurs, QStringList({"Erreur de désérialisation NetDonnee SALLES"}));
  EXPECT_EQ(CoteFichierBase::Noms(cible.base->Salles), QStringList({"2:Bé:20"}));
  EXPECT_EQ(CoteFichierBase::Noms(cible.base->Amphis), QStringList({"1:C:300"}));
}

// ---------------------------------------------------------------------------
// Heads.

TEST(NetDatabaseFormatter, LesAnciennesEntetesSontLues) {
  // 38 characters, which fit the 40-byte field with its length byte and one zero.
  const QByteArray id = "{11111111-2222-3333-4444-555555555555}";
  // Up to 1.2 the product is a name in a 256-byte field; from 1.3 it is a number, followed by the
  // count of version numbers. The identifier appears in 1.1, the flags in 1.2, the application
  // kind and the country in 1.4; a missing field reads as empty or 0, except the kind, which reads
  // as 13. A name in lower case is still recognised, and an unknown one gives product 0 without a
  // refusal. In the last case 0x105 is 261, cut to its low byte 5, while the flags keep their top
  // bit.
  const struct {
    const char* cas;
    QByteArray octets;
    uint8_t produit, genre;
    uint32_t flags;
    QString identifiant;
  } cas[] = {
      {"1.0", OctetsFichier().Hexa("00 00 01 00").Courte("ZOL", 256).Version({5, 1, 2, 3}).Entier(0).Parametres().o,
       2, 13, 0, ""},
      {"1.1",
       OctetsFichier().Hexa("00 00 01 01").Courte("kalostrennium", 256).Version({5, 1, 2, 3}).Entier(0).Courte(id, 40)
           .Parametres().o,
       4, 13, 0, id},
      {"1.2",
       OctetsFichier().Hexa("00 00 01 02").Courte("ApplicationCSTest", 256).Version({5, 1, 2, 3}).Entier(0).Entier(7)
           .Courte(id, 40).Parametres().o,
       6, 13, 7, id},
      {"1.2 autre produit",
       OctetsFichier().Hexa("00 00 01 02").Courte("CLIENTSERVEURTEST", 256).Version({5, 1, 2, 3}).Entier(0).Entier(7)
           .Courte(id, 40).Parametres().o,
       6, 13, 7, id},
      {"1.2 produit inconnu",
       OctetsFichier().Hexa("00 00 01 02").Courte("KALOSTRENNIUMX", 256).Version({5, 1, 2, 3}).Entier(0).Entier(7)
           .Courte(id, 40).Parametres().o,
       0, 13, 7, id},
      {"1.3",
       OctetsFichier().Hexa("00 00 01 03").Entier(3).Entier(4).Version({5, 1, 2, 3}).Entier(0).Entier(1)
           .Courte(id, 40).Parametres().o,
       3, 13, 1, id},
      {"1.4, nombre au-delà de 255 coupé",
       OctetsFichier().Hexa("00 00 01 04").Entier(4).Entier(12).Entier(1).Entier(4).Version({0x105, 1, 2, 3})
           .Entier(0).Entier(0x80000001).Courte(id, 40).Parametres().o,
       4, 12, 0x80000001, id},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    CoteFichierBase cote;
    cote.Charger(c.octets);
    Detenu<TNetDatabaseFormatter> f = cote.Formateur(TNetDatabaseFormatter::Class());
    Ptr<IResultat> erreur;
    f->LireParametres(erreur);
    EXPECT_EQ(f->ProduitLu(), c.produit);
    EXPECT_EQ(f->GenreApplicationLu(), c.genre);
    // The third character of the label is the minor version, so each label must begin with its
    // version. Only the 1.4 head carries a country.
    EXPECT_EQ(f->PaysLu(), c.cas[2] == '4' ? 1 : 0);
    EXPECT_EQ(cote.netbase->Flags, c.flags);
    EXPECT_EQ(cote.netbase->Identifiant, c.identifiant);
    EXPECT_EQ(cote.netbase->VersionFichier, (TypeVersion{5, 1, 2, 3}));
    EXPECT_EQ(cote.fichier->ParametresLus, "P=1");
    EXPECT_FALSE(f->NetDonneeSuit()) << "announced 0, none read";
  }
}

TEST(NetDatabaseFormatter, LesEntetesInvalidesSontRefuseesSansToucherLaBase) {
  auto entete14 = [](const char* AVersion, std::initializer_list<uint32_t> ANumeros) {
    OctetsFichier o;
    // The count always agrees with the numbers that follow, so the cases of 3 and 5 numbers are
    // refused for the count itself and not for a shifted field.
    o.Hexa(AVersion).Entier(4).Entier(2).Entier(0).Entier(uint32_t(ANumeros.size())).Version(ANumeros);
    return o.Entier(0).Entier(0).Courte("", 40).Parametres().o;
  };
  const QString inconnue = "EExceptionLectureStream: Erreur lecture Entete Signature inconnue";
  const QString deraisonnable = "EExceptionLectureStream: Erreur lecture Entete version non raisonnable";
  // The highest numbers accepted: 39, 9 and 39 for the first three, where 40, 10 and 40 are
  // refused below. The fourth is not held to such a limit, as 200 passes.
  const QByteArray bonne = entete14("00 00 01 04", {39, 9, 39, 200});
  // mid(36) drops the first 20 bytes, up to the count, and the 16 bytes of version numbers. The
  // huge counts must be refused before they are used to read or to reserve memory.
  const struct {
    const char* cas;
    QByteArray octets;
    QString refus;
  } cas[] = {
      {"1.5", entete14("00 00 01 05", {5, 0, 0, 0}), inconnue},
      {"2.0", entete14("00 00 02 00", {5, 0, 0, 0}), inconnue},
      {"0.4", entete14("00 00 00 04", {5, 0, 0, 0}), inconnue},
      {"3 nombres", entete14("00 00 01 04", {5, 0, 0}), deraisonnable},
      {"5 nombres", entete14("00 00 01 04", {5, 0, 0, 0, 0}), deraisonnable},
      {"premier 40", entete14("00 00 01 04", {40, 0, 0, 0}), deraisonnable},
      {"deuxième 10", entete14("00 00 01 04", {5, 10, 0, 0}), deraisonnable},
      {"troisième 40", entete14("00 00 01 04", {5, 0, 40, 0}), deraisonnable},
      {"compte négatif", OctetsFichier().Hexa("00 00 01 04").Entier(4).Entier(2).Entier(0).Entier(0xFFFFFFFF).o +
                             bonne.mid(36), deraisonnable},
      {"compte énorme", OctetsFichier().Hexa("00 00 01 04").Entier(4).Entier(2).Entier(0).Entier(0x7FFFFFFF).o +
                            bonne.mid(36), deraisonnable},
      {"1.3 compte énorme", OctetsFichier().Hexa("00 00 01 03").Entier(4).Entier(0x40000000).o + bonne.mid(36),
       deraisonnable},
      {"vide", QByteArray(), "EExceptionLectureStream: Erreur de lecture du flux"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    CoteFichierBase cote;
    cote.Charger(c.octets);
    EXPECT_EQ(RefusDe(cote), c.refus);
    // An empty journal shows that the head is checked in full before the first value is given to
    // the base.
    EXPECT_TRUE(cote.netbase->Journal.isEmpty());
  }
  // Every cut of a good head is refused before the base is touched.
  for (int coupe = 0; coupe < 84; ++coupe) {
    // 84 is the whole 1.4 head: five numbers of 4 bytes, 16 of version, 4 for the table count, 4
    // of flags and 40 of identifier. Only the exception's class is compared.
    SCOPED_TRACE(coupe);
    CoteFichierBase cote;
    cote.Charger(bonne.left(coupe));
    EXPECT_TRUE(RefusDe(cote).startsWith("EExceptionLectureStream: "));
    EXPECT_TRUE(cote.netbase->Journal.isEmpty());
  }
  CoteFichierBase cote;
  cote.Charger(bonne);
  // The limits themselves are accepted, so the refusals above are not due to something else in
  // this head.
  EXPECT_EQ(LireTout(cote, TNetDatabaseFormatter::Class()), QStringList());
  EXPECT_EQ(cote.netbase->VersionFichier, (TypeVersion{39, 9, 39, 200}));
}

TEST(NetDatabaseFormatter, UnFluxRecuVideLaBaseAvantLesParametres) {
  CoteFichierBase cote;
  // EtatNetBaseFluxRecu is the rank of a bit, not a mask, hence the shift.
  cote.netbase->EtatsNetBase = 1u << EtatNetBaseFluxRecu;
  cote.Charger(essai::FichierBaseOr());
  LireTout(cote, TNetDatabaseFormatter::Class());
  // The base is emptied once, after the head's values are set; the same file read without this
  // state gives the first four entries only.
  EXPECT_EQ(cote.netbase->Journal,
            QStringList({"Identifiant", "Flags", "Produit", "SetVersions 6.0.0.1", "ViderBase"}));
}

TEST(NetDatabaseFormatter, LEnteteSeuleEstLueDepuisLeDebutEtLaPositionRendue) {
  CoteFichierBase cote;
  cote.Charger(essai::FichierBaseOr().replace(0, 2, "\x55\x01"));
  // Any position but 0 shows both that the head is read from the start and that the position is
  // given back.
  cote.flux->SetPosition(17);
  Detenu<TNetDatabaseFormatter> f = cote.Formateur(TNetFormatterBaseUtilisateurs::Class());
  TypeVersion version;
  uint8_t produit = 0;
  EXPECT_EQ(f->LireEnteteFichier(version, produit), 1);
  EXPECT_EQ(version, (TypeVersion{6, 0, 0, 1}));
  // The file itself says 4 at this place; the answer comes from the class, not from the head.
  EXPECT_EQ(produit, 5) << "the class's product kind";
  EXPECT_EQ(cote.flux->Position(), 17);
  EXPECT_TRUE(cote.netbase->Journal.isEmpty());

  // 30 bytes end inside the third version number, which spans 28 to 32, so two numbers can be read
  // before the failure.
  cote.Charger(essai::FichierBaseOr().left(30));
  cote.flux->SetPosition(3);
  // A value the file cannot give, to show that a failed reading leaves the caller's version alone
  // rather than half filled.
  version = TypeVersion{1};
  EXPECT_EQ(f->LireEnteteFichier(version, produit), -1);
  EXPECT_EQ(version, (TypeVersion{1})) << "unchanged";
  EXPECT_EQ(cote.flux->Position(), 3);
}

TEST(NetDatabaseFormatter, LaListeDeLaBaseUtilisateursReconnaitSaSignature) {
  Ptr<IListeNetFormatterClass> liste = Nouveau<TListeNetFormatterClassBaseUtilisateurs>();
  EXPECT_EQ(liste->ClasseCourante(), &TNetFormatterBaseUtilisateurs::Class());
  EXPECT_EQ(TNetFormatterBaseUtilisateurs::Class().SignatureFichier(), 341);
  EXPECT_EQ(TNetFormatterBaseUtilisateurs::Class().ProduitFormatter(), 5);
  EXPECT_EQ(TNetDatabaseFormatter::Class().SignatureFichier(), 0);
  EXPECT_TRUE(TNetDatabaseFormatter::Class().AvecEnteteNetBase());
  EXPECT_EQ(&TNetDatabaseFormatter::Class().SelectionCommandes(), &TFSFichierCommandes::Class());
  CoteFichierBase cote;
  cote.Charger(essai::FichierBaseOr());
  uint8_t produit = 0;
  TypeVersion version;
  const TNetFormatterClass* classe = nullptr;
  EXPECT_EQ(liste->ExaminerFormatter(cote.ouvert.get(), ".profils", produit, version, classe), 1);
  EXPECT_EQ(classe, &TNetFormatterBaseUtilisateurs::Class());
  EXPECT_EQ(version, (TypeVersion{6, 0, 0, 1}));
  // 48 08 is 0x0848, or 2120, which is not the signature of the class in this list.
  cote.Charger(essai::FichierBaseOr().replace(0, 2, "\x48\x08"));
  EXPECT_EQ(liste->ExaminerFormatter(cote.ouvert.get(), ".profils", produit, version, classe), -1);
  // classe still pointed to the class found by the first call, so the null shows that a failure
  // clears it.
  EXPECT_EQ(classe, nullptr);
}

TEST(NetDatabaseFormatter, LaBaseUtilisateursRefuseUnAutreProduit) {
  CoteFichierBase autre;
  autre.Charger(essai::FichierBaseOr());  // product 4
  EXPECT_EQ(RefusDe(autre, TNetFormatterBaseUtilisateurs::Class()),
            "EExceptionLectureStream: Fichier profils avec mauvais nom de produit");
  // The product is compared late, so a refused file has already changed this side; a caller cannot
  // count on it being untouched.
  EXPECT_EQ(autre.fichier->ParametresLus, "P=1") << "refused after the head and the parameters";

  QByteArray octets = essai::FichierBaseOr();
  // Byte 4 is the low byte of the product, just after the signature and the format version; the
  // other three are already 0. With 5, the product of the class, the same file is accepted.
  octets[4] = 5;
  CoteFichierBase profils;
  profils.Charger(octets);
  EXPECT_EQ(LireTout(profils, TNetFormatterBaseUtilisateurs::Class()), QStringList());
  EXPECT_EQ(CoteFichierBase::Noms(profils.base->Amphis), QStringList({"1:C:300"}));
}

}  // namespace ks
