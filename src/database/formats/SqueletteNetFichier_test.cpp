/*
 * Checks how a base file is split into named ranges and hashed pieces, and how those let a server
 * send a peer just what differs. FichierSquelette loads a file into memory and keeps its
 * formatter. The skeleton built from it feeds SousFichier, which copies the file less some items,
 * and FluxMinimal, which compares it with a peer's fingerprints. Expected bytes are mostly slices
 * of the golden file, so a change of its layout shifts the offsets used throughout. The last tests
 * drive EcrireFluxMonoFichier, which writes a file's name and then its whole or reduced content.
 */
#include "database/formats/SqueletteNetFichier.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/diagnostics/Traces.h"
#include "core/options/OptionsLibrairies.h"
#include "core/system/Hachage.h"
#include "database/commandes/CommandesModifications.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/FichierNetBaseEssai.h"
#include "database/testing/SqueletteEssai.h"

namespace ks {
namespace squelettenetfichier_test {

using essai::CoteFichierBase;
using G = TypeGenreElementSquelette;
using S = TypeStatutFluxElementSquelette;

// The ranges of the golden file (FichierBaseOr): heads 0..84, PARAM 84..104,
// SALLES 104..191, AMPHIS 191..259.
constexpr int64_t DebutParametres = 84;
// Each end is also the start of the next range: the ranges touch, with no gap or padding between
// them. The sizes follow by subtraction: 20, 87 and 68 bytes.
constexpr int64_t FinParametres = 104;
constexpr int64_t FinSalles = 191;
constexpr int64_t FinAmphis = 259;

// A base file of the golden file's side, read into it, and its formatter.
struct FichierSquelette {
  // The formatter is made from cote, so it is declared after it: members are destroyed in reverse
  // order, and the formatter goes first.
  CoteFichierBase cote;
  Detenu<TNetDatabaseFormatter> formateur;

  // The full read comes first because it fills the base that AjouterCommandes later takes its
  // rooms from. It moves the stream, hence the return to 0 before the formatter is made.
  explicit FichierSquelette(const QByteArray& AOctets = essai::FichierBaseOr()) {
    cote.Charger(AOctets);
    essai::LireTout(cote, TNetDatabaseFormatter::Class());
    cote.flux->SetPosition(0);
    formateur = cote.Formateur(TNetDatabaseFormatter::Class());
  }
  // Appends ANombre commands (changes of room 1) to the file.
  void AjouterCommandes(int ANombre) {
    // Filled by EcrireCommande and not looked at here; the tests see the effect of the commands in
    // the file's bytes, from offset 259 on.
    Ptr<IResultat> erreur;
    for (int i = 0; i < ANombre; ++i) {
      auto commande =
          Nouveau<TCommandeModificationArticleElementaire>(cote.salles.get(), 1, TypeActionNetXi::Modification);
      formateur->EcrireCommande(commande.get(), erreur);
    }
  }
  // With the default 0 the cutter is null: the skeleton then holds the ranges but no fingerprint,
  // and its fingerprint size is 0. A positive size gives pieces of that many bytes.
  std::unique_ptr<TSqueletteNetFichier> Squelette(int32_t ATaillePiece = 0) {
    Ptr<TDecoupeurDonneesBrutesStandard> decoupeur =
        ATaillePiece > 0 ? Nouveau<TDecoupeurDonneesBrutesStandard>(ATaillePiece) : nullptr;
    return formateur->FabriquerSquelette(decoupeur.get());
  }
  // The sub-file of AGenres less AExclus, as bytes.
  QByteArray SousFichier(const TSqueletteNetFichier& ASquelette, TypeGenresElementSquelette AGenres,
                         const QStringList& AExclus) {
    // The formatter writes into this local stream, so the bytes are copied into the QByteArray
    // before both go away.
    TMemoryStream flux;
    Detenu<TBinaryFormatter> cible = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
    // An empty AGenres means no restriction on kind, not an empty output: with {} and no exclusion
    // the result equals the source file.
    formateur->EcrireDepuisSquelette(ASquelette, cible.get(), AGenres, AExclus);
    return QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
  }
  QByteArray Octets() const { return cote.Octets(); }
};

// One expected range of a skeleton. The start is an offset in the whole file, heads included, and
// the size is in bytes.
struct PlageAttendue {
  QString nom;
  G genre;
  int64_t debut;
  int64_t taille;
};

void VerifierPlages(const TSqueletteNetFichier& ASquelette, const std::vector<PlageAttendue>& APlages) {
  // ASSERT_EQ leaves this helper, not the calling test. It keeps the loop from indexing past the
  // skeleton's elements when the counts differ.
  ASSERT_EQ(ASquelette.GetNombreElements(), int32_t(APlages.size()));
  for (size_t i = 0; i < APlages.size(); ++i) {
    const TElementSquelette* e = ASquelette.GetElement(int32_t(i));
    EXPECT_EQ(e->Nom(), APlages[i].nom) << i;
    EXPECT_EQ(e->Genre(), APlages[i].genre) << i;
    EXPECT_EQ(e->Debut(), APlages[i].debut) << i;
    EXPECT_EQ(e->Taille(), APlages[i].taille) << i;
  }
}

// Reads four bytes, lowest first: 02 00 00 00 gives 2. The caller must make sure that four bytes
// exist at APosition.
uint32_t Entier32(const QByteArray& AOctets, qsizetype APosition) {
  uint32_t v = 0;
  // The step through uint8_t matters where char is signed: a byte FF would otherwise widen to
  // FFFFFFFF and set the higher bytes too.
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(AOctets[APosition + i])) << (8 * i);
  return v;
}

// The minimal stream written for APair, as bytes; AReponse takes the answer.
QByteArray FluxMinimal(FichierSquelette& AServeur, const TSqueletteNetFichier& ASquelette,
                       const std::vector<TypeEmpreinteElementSquelette>& APair, const QStringList& AFiltres,
                       bool& AReponse, TCustomTraceur* ATrace = nullptr) {
  // The two heads are written to a stream of their own, with the same filters as the ranges, so
  // that the item count they announce agrees with what the minimal stream then carries.
  TMemoryStream entete;
  {
    Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &entete);
    AServeur.formateur->EcrireDepuisSquelette(ASquelette, f.get(), {G::GES_EnteteNetFichier, G::GES_EnteteNetBase},
                                              AFiltres);
  }
  TMemoryStream flux;
  Detenu<TBinaryFormatter> dest = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  // The answer goes out through AReponse and the bytes through the return value, so a test can
  // check that a refusal wrote nothing.
  AReponse = TUtilitairesSqueletteNetFichier::FabriquerFluxMinimal(dest.get(), AServeur.formateur.get(), ASquelette,
                                                                    APair, AFiltres, &entete, ATrace);
  return QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
}

}  // namespace squelettenetfichier_test

using squelettenetfichier_test::CoteFichierBase;
using squelettenetfichier_test::FichierSquelette;
using squelettenetfichier_test::FluxMinimal;
using squelettenetfichier_test::G;
using squelettenetfichier_test::S;
using squelettenetfichier_test::PlageAttendue;

// ---------------------------------------------------------------------------
// Splitting and skeleton.

TEST(SqueletteNetFichier, DecoupeEnPiecesDeTailleFixeEmpreinteesSHA256) {
  // A size, the piece size, then the expected number of pieces and the length of the last one. The
  // cases sit around exact multiples: 32768 bytes make one full piece, 32769 make two, the last of
  // 1 byte, and 100 bytes by 16 make 6 full pieces and one of 4.
  struct Cas {
    int64_t taille;
    int32_t bloc;
    size_t pieces;
    int64_t derniere;
  };
  const Cas cas[] = {{0, 32768, 0, 0},         {1, 32768, 1, 1},         {32768, 32768, 1, 32768},
                     {32769, 32768, 2, 1},     {65536, 32768, 2, 32768}, {65537, 32768, 3, 1},
                     {100, 16, 7, 4}};
  for (const Cas& c : cas) {
    std::vector<uint8_t> octets(size_t(c.taille));
    // The term i / 251 makes the pieces differ. i * 7 alone repeats every 256 bytes, and 32768 is
    // a multiple of 256, so full pieces would have equal content and a hash taken over the wrong
    // piece would go unnoticed.
    for (size_t i = 0; i < octets.size(); ++i) octets[i] = uint8_t(i * 7 + i / 251);
    Ptr<TDecoupeurDonneesBrutesStandard> decoupeur = Nouveau<TDecoupeurDonneesBrutesStandard>(c.bloc);
    EXPECT_EQ(decoupeur->TailleEmpreinte(), 32);
    std::vector<TypeInfosDonneesBrute> pieces;
    decoupeur->Decouper(G::GES_NetDonnee, octets.data(), c.taille, pieces);
    ASSERT_EQ(pieces.size(), c.pieces) << c.taille;
    for (size_t k = 0; k < pieces.size(); ++k) {
      EXPECT_EQ(pieces[k].Ordre, int32_t(k));
      // The pieces follow one another without gap or overlap, so the start is the rank times the
      // piece size; the last piece alone may be shorter.
      EXPECT_EQ(pieces[k].Debut, int64_t(k) * c.bloc);
      EXPECT_EQ(pieces[k].Empreinte, HacherSHA256Tampon(octets.data() + pieces[k].Debut, pieces[k].Taille));
    }
    // Zero bytes give no piece at all, not one empty piece, and back() on an empty vector is
    // undefined.
    if (!pieces.empty()) {
      EXPECT_EQ(pieces.back().Taille, c.derniere) << c.taille;
    }
  }
}

TEST(SqueletteNetFichier, RelevePlagesEtGenresDuFichierEtDonneLeFluxASaPosition) {
  FichierSquelette fichier;
  fichier.AjouterCommandes(2);
  const int64_t taille = fichier.Octets().size();
  // A position that is neither the start nor the end of the file, so that a skeleton build that
  // left the stream where its reading stopped, or rewound it, would show.
  fichier.cote.flux->SetPosition(123);
  std::unique_ptr<TSqueletteNetFichier> sq = fichier.Squelette();
  EXPECT_EQ(fichier.cote.flux->Position(), 123);
  squelettenetfichier_test::VerifierPlages(
      *sq, {{"PARAMETRES", G::GES_ParametresBase, squelettenetfichier_test::DebutParametres, 20},
            {"SALLES", G::GES_NetDonnee, squelettenetfichier_test::FinParametres, 87},
            {"AMPHIS", G::GES_NetDonnee, squelettenetfichier_test::FinSalles, 68},
            {"COMMANDES", G::GES_Commandes, squelettenetfichier_test::FinAmphis,
             taille - squelettenetfichier_test::FinAmphis}});
  // The count by kind adds up the elements of the kinds asked for: SALLES and AMPHIS in the first
  // call, COMMANDES and PARAMETRES in the second.
  EXPECT_EQ(sq->GetNombreElements({G::GES_NetDonnee}), 2);
  EXPECT_EQ(sq->GetNombreElements({G::GES_Commandes, G::GES_ParametresBase}), 2);
  EXPECT_EQ(sq->FEnteteNetFichier.Signature, 341);
  EXPECT_EQ(sq->FEnteteNetBase.NombreNetDonnees, 2);
  EXPECT_EQ(sq->FVersionBase, (TypeVersion{6, 0, 0, 1}));
  EXPECT_EQ(sq->FProduitEcrivain, 4);
  EXPECT_EQ(sq->FTypeLogicielEcrivain, 2);
  // No cutter was given, so the ranges are known but nothing was hashed.
  EXPECT_EQ(sq->FTailleEmpreinte, 0);
  for (int32_t i = 0; i < sq->GetNombreElements(); ++i) EXPECT_EQ(sq->GetElement(i)->NombreEmpreintes(), 0);
}

TEST(SqueletteNetFichier, EmpreinteLesPiecesDeChaquePlageSaufLesCommandes) {
  FichierSquelette fichier;
  fichier.AjouterCommandes(1);
  std::unique_ptr<TSqueletteNetFichier> sq = fichier.Squelette(16);
  EXPECT_EQ(sq->FTailleEmpreinte, 32);
  const QByteArray octets = fichier.Octets();
  // The number of pieces is the size divided by 16, rounded up: 20 = 16 + 4 gives 2, 87 = 5 * 16 +
  // 7 gives 6, 68 = 4 * 16 + 4 gives 5. The commands have a range but no fingerprints, whatever
  // their size.
  const int32_t attendues[] = {2, 6, 5, 0};  // 20, 87, 68 bytes; the commands none
  for (int32_t i = 0; i < 4; ++i) {
    const TElementSquelette* e = sq->GetElement(i);
    ASSERT_EQ(e->NombreEmpreintes(), attendues[i]) << e->Nom().toStdString();
    // A piece's start counts from the start of its range, not of the file, hence the sum of the
    // two offsets below.
    for (const TypeInfosDonneesBrute& p : e->InfosDonneesBrute())
      EXPECT_EQ(p.Empreinte, HacherSHA256Tampon(octets.constData() + e->Debut() + p.Debut, p.Taille)) << e->Nom().toStdString();
  }
}

TEST(SqueletteNetFichier, UnFichierIllisibleLaissePasserLErreurDeLecture) {
  FichierSquelette fichier;
  QByteArray coupe = essai::FichierBaseOr().left(150);  // inside SALLES
  // The constructor needs a readable file, so the cut bytes are loaded after it, and the error
  // comes from the skeleton build alone.
  fichier.cote.Charger(coupe);
  fichier.cote.flux->SetPosition(7);
  EXPECT_THROW(fichier.Squelette(), EExceptionLectureStream);
  // The position comes back even when the build leaves by an exception, as it does after a
  // successful one.
  EXPECT_EQ(fichier.cote.flux->Position(), 7);
}

// ---------------------------------------------------------------------------
// Sub-files.

TEST(SqueletteNetFichier, SousFichierSansLesExclusAnnonceSesBlocsEtSeRelit) {
  FichierSquelette fichier;
  fichier.AjouterCommandes(2);
  std::unique_ptr<TSqueletteNetFichier> sq = fichier.Squelette();
  const QByteArray source = fichier.Octets();
  const QByteArray sous = fichier.SousFichier(*sq, {}, {"AMPHIS"});
  // Heads with one item announced, PARAM, SALLES, the commands.
  QByteArray attendu = source.left(squelettenetfichier_test::FinSalles);
  // Offset 36 is the first byte of the base head, the low byte of its item count. It goes from 2
  // to 1 because AMPHIS is dropped; the other three bytes are already 0.
  attendu[36] = 1;
  attendu += source.mid(squelettenetfichier_test::FinAmphis);
  // Compared as hexadecimal text so that a failure prints readable bytes.
  EXPECT_EQ(sous.toHex(' '), attendu.toHex(' '));

  CoteFichierBase relu;
  relu.Charger(sous);
  // The count in the head must match the items that follow, or this second read would look for an
  // item that is not there. The room names survive and the excluded list comes back empty.
  EXPECT_EQ(essai::LireTout(relu, TNetDatabaseFormatter::Class()), QStringList());
  EXPECT_EQ(CoteFichierBase::Noms(relu.base->Salles), CoteFichierBase::Noms(fichier.cote.base->Salles));
  EXPECT_TRUE(CoteFichierBase::Noms(relu.base->Amphis).isEmpty());
}

TEST(SqueletteNetFichier, TeteSeuleAnnonceLesDonneesNonExclues) {
  FichierSquelette fichier;
  std::unique_ptr<TSqueletteNetFichier> sq = fichier.Squelette();
  const TypeGenresElementSquelette tetes{G::GES_EnteteNetFichier, G::GES_EnteteNetBase};
  struct Cas {
    QStringList exclus;
    uint32_t annoncees;
  };
  // Exclusions count by matching names, not by the length of the list: AMPHIS with INCONNU leaves
  // 2 - 1 = 1 item, and INCONNU alone leaves 2.
  const Cas cas[] = {{{}, 2}, {{"INCONNU"}, 2}, {{"AMPHIS", "INCONNU"}, 1}, {{"AMPHIS", "SALLES"}, 0}};
  for (const Cas& c : cas) {
    const QByteArray tete = fichier.SousFichier(*sq, tetes, c.exclus);
    ASSERT_EQ(tete.size(), squelettenetfichier_test::DebutParametres) << c.exclus.join(',').toStdString();
    EXPECT_EQ(squelettenetfichier_test::Entier32(tete, 36), c.annoncees) << c.exclus.join(',').toStdString();
    // Past the four bytes of the count, the rest of the base head, 40 to 84, is the same as in the
    // golden file.
    EXPECT_EQ(tete.mid(40), essai::FichierBaseOr().mid(40, 44));
  }
  // The base head alone, or the file head alone.
  EXPECT_EQ(fichier.SousFichier(*sq, {G::GES_EnteteNetBase}, {"SALLES"}).size(), 48);
  // The two heads can be asked for separately: 36 bytes for the file head and 48 for the base
  // head, together the 84 that come before the first range.
  EXPECT_EQ(fichier.SousFichier(*sq, {G::GES_EnteteNetFichier}, {}), essai::FichierBaseOr().left(36));
}

TEST(SqueletteNetFichier, GenresDemandesSeulsSontEcrits) {
  FichierSquelette fichier;
  fichier.AjouterCommandes(1);
  std::unique_ptr<TSqueletteNetFichier> sq = fichier.Squelette();
  const QByteArray source = fichier.Octets();
  using squelettenetfichier_test::FinAmphis;
  using squelettenetfichier_test::FinParametres;
  using squelettenetfichier_test::FinSalles;
  // Without the head kinds no head is written, so the output is the bare bytes of the ranges: 104
  // to 259 here, and 191 to 259 once SALLES is excluded.
  EXPECT_EQ(fichier.SousFichier(*sq, {G::GES_NetDonnee}, {}), source.mid(FinParametres, FinAmphis - FinParametres));
  EXPECT_EQ(fichier.SousFichier(*sq, {G::GES_NetDonnee}, {"SALLES"}), source.mid(FinSalles, FinAmphis - FinSalles));
  EXPECT_EQ(fichier.SousFichier(*sq, {G::GES_Commandes}, {}), source.mid(FinAmphis));
  EXPECT_EQ(fichier.SousFichier(*sq, {G::GES_ParametresBase}, {}), source.mid(84, 20));
  // The empty set of kinds stands for every kind, heads and commands included.
  EXPECT_EQ(fichier.SousFichier(*sq, {}, {}), source);
}

TEST(SqueletteNetFichier, SourceEnVersion12DonneUneTeteEnVersion14) {
  // Builds the older file head by hand. The text takes a 256-byte field: a length byte of 13, the
  // 13 letters, then 242 zeros. With the 4 bytes before it and four integers after it, this head
  // is 276 bytes long against 36 in the golden file.
  QByteArray ancien = QByteArray::fromHex("55 01 01 02");
  ancien += char(13);
  ancien += "KALOSTRENNIUM";
  ancien += QByteArray(256 - 14, '\0');
  ancien += QByteArray::fromHex("06000000 00000000 00000000 01000000");
  ancien += essai::FichierBaseOr().mid(36);  // the base head, PARAM, the items
  FichierSquelette fichier(ancien);
  // The ranges of this source lie 240 bytes further on than in the golden file. The copy must use
  // the skeleton's own offsets while it writes the shorter head.
  std::unique_ptr<TSqueletteNetFichier> sq = fichier.Squelette();
  QByteArray attendu = essai::FichierBaseOr();
  attendu[8] = 13;  // writer's kind unknown before 1.4
  EXPECT_EQ(fichier.SousFichier(*sq, {}, {}).toHex(' '), attendu.toHex(' '));
}

TEST(SqueletteNetFichier, CopieCourteLeveEcritureFichierEtRendLaPosition) {
  FichierSquelette fichier;
  std::unique_ptr<TSqueletteNetFichier> sq = fichier.Squelette();
  fichier.cote.flux->SetPosition(5);
  // The target takes 150 bytes and no more. The heads and PARAMETRES fill 104, so the copy stops
  // short 46 bytes into SALLES, in the middle of a range.
  TFluxDefaillant flux(150);
  Detenu<TBinaryFormatter> cible = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  EXPECT_THROW(fichier.formateur->EcrireDepuisSquelette(*sq, cible.get(), {}, {}), EExceptionEcritureFichier);
  // The copy moves the source stream to each range it reads; the caller's position must come back
  // on the failing path too.
  EXPECT_EQ(fichier.cote.flux->Position(), 5);
}

// ---------------------------------------------------------------------------
// Fingerprints sent by a peer.

TEST(SqueletteNetFichier, EmpreintesDuPairRelues) {
  // The list mixes one, two and zero fingerprints. The element without any must stay in the list,
  // since its place counts when the server compares element by element.
  const std::vector<TypeEmpreinteElementSquelette> pair = {
      {"PARAMETRES", G::GES_ParametresBase, {QByteArray(32, 'a')}},
      {"SALLES", G::GES_NetDonnee, {QByteArray(32, 'b'), QByteArray(32, 'c')}},
      {"VIDE", G::GES_NetDonnee, {}}};
  const QByteArray octets = essai::OctetsEmpreintes(32, pair);
  const auto lu = essai::LireEmpreintes(octets);
  EXPECT_EQ(lu.second, 32);
  // Stops the test before the loop indexes a shorter list.
  ASSERT_EQ(lu.first.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lu.first[i].Nom, pair[i].Nom);
    EXPECT_EQ(lu.first[i].Genre, pair[i].Genre);
    EXPECT_EQ(lu.first[i].Empreintes, pair[i].Empreintes);
  }
}

TEST(SqueletteNetFichier, EmpreintesMalFormeesOuAbsurdesDonnentLaReponseVide) {
  // One valid element, 62 bytes in all: the cases below start from it and break one thing at a
  // time, so a refusal can be tied to that change.
  const QByteArray bon = essai::OctetsEmpreintes(32, {{"SALLES", G::GES_NetDonnee, {QByteArray(32, 'b')}}});
  // Overwrites four bytes of a copy, lowest first, and leaves bon as it was. With 2 at offset 26
  // the element claims two fingerprints, 64 bytes, while 32 remain.
  auto remplacer = [&](qsizetype APosition, uint32_t AValeur) {
    QByteArray o = bon;
    for (int i = 0; i < 4; ++i) o[APosition + i] = char(AValeur >> (8 * i));
    return o;
  };
  // The cases cover values out of range, counts larger than the bytes left, and cut input. The cut
  // one ends at 61 bytes, so its fingerprint has 31 of its 32 bytes.
  struct Cas {
    const char* quoi;
    QByteArray octets;
  };
  // format 0..4, size 4..8, count 8..12, name 12..22, kind 22..26, fingerprints 26..30, bytes 30..62
  const Cas cas[] = {
      {"format 2", remplacer(0, 2)},
      {"taille 0", remplacer(4, 0)},
      {"taille 65", remplacer(4, 65)},
      {"taille énorme", remplacer(4, 0xFFFFFFFFu)},
      {"nombre énorme", remplacer(8, 0xFFFFFFFFu)},
      {"nombre sans ses octets", remplacer(8, 3)},
      {"nom énorme", remplacer(12, 0x7FFFFFFFu)},
      {"genre 5", remplacer(22, 5)},
      {"empreintes énormes", remplacer(26, 0xFFFFFFFFu)},
      {"empreintes sans leurs octets", remplacer(26, 2)},
      {"coupé", bon.left(bon.size() - 1)},
      {"vide", QByteArray()},
  };
  for (const Cas& c : cas) {
    const auto lu = essai::LireEmpreintes(c.octets);
    // A refusal gives back no partial list, and size 0 is its sign.
    EXPECT_TRUE(lu.first.empty()) << c.quoi;
    EXPECT_EQ(lu.second, 0) << c.quoi;
  }
}

// ---------------------------------------------------------------------------
// Minimal stream.

class FluxMinimalServeur : public ::testing::Test {
 protected:
  // Some tests switch on the digest of the full stream in the global options. Without this reset
  // the next test in the same process would get an MD5 it expects to be absent.
  void TearDown() override { InitialiserOptionsLibrairies(); }
  // Small enough to split the golden ranges into 2, 6 and 5 pieces, so a difference can be
  // confined to one piece of an element.
  static constexpr int32_t Piece = 16;
};

TEST_F(FluxMinimalServeur, PairIdentiqueNeRecoitRien) {
  FichierSquelette serveur;
  std::unique_ptr<TSqueletteNetFichier> sq = serveur.Squelette(Piece);
  bool reponse = false;
  // The peer's fingerprints are taken from the server's own skeleton, so every piece matches.
  const QByteArray flux = FluxMinimal(serveur, *sq, essai::EmpreintesDe(*sq), {}, reponse);
  ASSERT_TRUE(reponse);
  const essai::TypeFluxMinimalLu lu = essai::LireFluxMinimal(flux);
  EXPECT_TRUE(lu.Fini);
  // The heads travel in full even when no range has to be sent.
  EXPECT_EQ(lu.Entete, essai::FichierBaseOr().left(84));
  EXPECT_EQ(lu.NombreElements, 3u);
  ASSERT_EQ(lu.Elements.size(), 3u);
  for (const auto& e : lu.Elements) EXPECT_EQ(e.Statut, S::SFES_CompletClient) << e.Nom.toStdString();
  // The total is the size of the file the peer ends up with, 259 here, not the number of bytes
  // sent.
  EXPECT_EQ(lu.Total, uint32_t(serveur.Octets().size()));
  EXPECT_FALSE(lu.AvecMD5);
}

TEST_F(FluxMinimalServeur, UnePieceChangeeEstSeuleEnvoyeeEtLeFichierSeRebatit) {
  FichierSquelette serveur;
  const QByteArray octets = serveur.Octets();
  QByteArray copie = octets;
  // The byte is at 104 + 32 + 3 = 139, offset 35 of SALLES, and 35 / 16 = 2. The exclusive or with
  // a non-zero value makes sure that it really changes.
  copie[104 + 2 * Piece + 3] = char(copie[104 + 2 * Piece + 3] ^ 0x55);  // SALLES, piece 2
  FichierSquelette client(copie);
  std::unique_ptr<TSqueletteNetFichier> sqClient = client.Squelette(Piece);
  std::unique_ptr<TSqueletteNetFichier> sq = serveur.Squelette(Piece);
  // Asks for the MD5 of the complete file in the stream; TearDown puts the option back.
  OptionsLibrairies.GestionTransfertFlux.CalculEmpreinteFluxComplet = true;

  bool reponse = false;
  const QByteArray flux = FluxMinimal(serveur, *sq, essai::EmpreintesDe(*sqClient), {}, reponse);
  ASSERT_TRUE(reponse);
  const essai::TypeFluxMinimalLu lu = essai::LireFluxMinimal(flux);
  ASSERT_TRUE(lu.Fini);
  ASSERT_EQ(lu.Elements.size(), 3u);
  EXPECT_EQ(lu.Elements[0].Statut, S::SFES_CompletClient);
  EXPECT_EQ(lu.Elements[1].Statut, S::SFES_PartielClient);
  EXPECT_EQ(lu.Elements[1].NombreEmpreintesServeur, 6);
  // One piece goes out of the server's six. The total number of pieces is sent along, and the peer
  // keeps its own bytes for the other five.
  EXPECT_EQ(lu.Elements[1].Pieces.keys(), QList<int32_t>({2}));
  EXPECT_EQ(lu.Elements[1].Pieces[2], octets.mid(104 + 2 * Piece, Piece));
  EXPECT_EQ(lu.Elements[2].Statut, S::SFES_CompletClient);
  EXPECT_TRUE(lu.AvecMD5);
  // The digest covers the server's whole file, not the minimal stream, so the peer can check its
  // rebuilt copy against it.
  EXPECT_EQ(lu.MD5, HacherMD5Tampon(octets.constData(), octets.size()));
  EXPECT_EQ(essai::ReconstituerEssai(copie, *sqClient, Piece, lu), octets);
}

TEST_F(FluxMinimalServeur, PairAvecMoinsDePiecesRecoitLesManquantes) {
  FichierSquelette serveur;
  std::unique_ptr<TSqueletteNetFichier> sq = serveur.Squelette(Piece);
  std::vector<TypeEmpreinteElementSquelette> pair = essai::EmpreintesDe(*sq);
  // The peer holds pieces 0 to 3, which match, so pieces 4 and 5 are sent as if they differed.
  pair[1].Empreintes.resize(4);                  // SALLES: 6 pieces on the server
  // With no fingerprint at all the range is sent whole, with the status SFES_CompletServeur, and
  // not as five separate pieces.
  pair[2].Empreintes.clear();                    // AMPHIS: none
  // A fingerprint of 31 bytes is not an error here: it is unequal to the server's 32, so piece 1,
  // the last 4 bytes of the 20, is sent again.
  pair[0].Empreintes[1] = QByteArray(31, 'x');   // PARAMETRES: a short fingerprint differs
  bool reponse = false;
  const essai::TypeFluxMinimalLu lu = essai::LireFluxMinimal(FluxMinimal(serveur, *sq, pair, {}, reponse));
  ASSERT_TRUE(reponse);
  EXPECT_EQ(lu.Elements[0].Statut, S::SFES_PartielClient);
  EXPECT_EQ(lu.Elements[0].Pieces.keys(), QList<int32_t>({1}));
  EXPECT_EQ(lu.Elements[1].Pieces.keys(), QList<int32_t>({4, 5}));
  EXPECT_EQ(lu.Elements[2].Statut, S::SFES_CompletServeur);
  // There are no commands in this file, so AMPHIS runs from 191 to its end.
  EXPECT_EQ(lu.Elements[2].Octets, serveur.Octets().mid(191));
}

TEST_F(FluxMinimalServeur, ElementsQuiNeCorrespondentPasDonnentFauxSansRienEcrire) {
  FichierSquelette serveur;
  serveur.AjouterCommandes(1);
  std::unique_ptr<TSqueletteNetFichier> sq = serveur.Squelette(Piece);
  const std::vector<TypeEmpreinteElementSquelette> bon = essai::EmpreintesDe(*sq);
  ASSERT_EQ(bon.size(), 3u);  // the commands are not the peer's
  struct Cas {
    const char* quoi;
    std::vector<TypeEmpreinteElementSquelette> pair;
  };
  std::vector<Cas> cas = {{"un de trop", bon}, {"un de moins", bon}, {"nom", bon}, {"genre", bon}};
  // The server's skeleton does have a COMMANDES element, but a peer that lists it is refused: the
  // comparison covers the elements before the commands.
  cas[0].pair.push_back({"COMMANDES", G::GES_Commandes, {}});
  cas[1].pair.pop_back();
  cas[2].pair[2].Nom = "AMPHIS2";
  // The name still matches, so this case shows that the kind is compared as well.
  cas[3].pair[1].Genre = G::GES_ParametresBase;
  for (const Cas& c : cas) {
    // Starts as true so that the refusal has to set it to false.
    bool reponse = true;
    EXPECT_TRUE(FluxMinimal(serveur, *sq, c.pair, {}, reponse).isEmpty()) << c.quoi;
    EXPECT_FALSE(reponse) << c.quoi;
  }
  // The unaltered list is accepted by the same server and skeleton, which ties the four refusals
  // to the changes made above.
  bool reponse = false;
  EXPECT_FALSE(FluxMinimal(serveur, *sq, bon, {}, reponse).isEmpty());
  EXPECT_TRUE(reponse);
}

TEST_F(FluxMinimalServeur, CommandesDuSqueletteOuAjouteesApresSontEnvoyees) {
  FichierSquelette serveur;
  // This skeleton is taken before the commands are written and therefore knows nothing of them;
  // the second one has them as its fourth element.
  std::unique_ptr<TSqueletteNetFichier> avant = serveur.Squelette(Piece);
  const QByteArray copie = serveur.Octets();
  serveur.AjouterCommandes(2);
  const QByteArray octets = serveur.Octets();
  std::unique_ptr<TSqueletteNetFichier> apres = serveur.Squelette(Piece);
  // Both skeletons must give the same result. With the older one, the bytes found past its last
  // range, from 259 to the end of the file, go out as COMMANDES.
  for (const TSqueletteNetFichier* sq : {avant.get(), apres.get()}) {
    bool reponse = false;
    const essai::TypeFluxMinimalLu lu =
        essai::LireFluxMinimal(FluxMinimal(serveur, *sq, essai::EmpreintesDe(*avant), {}, reponse));
    ASSERT_TRUE(reponse);
    ASSERT_TRUE(lu.Fini);
    // Three ranges and COMMANDES, or three and the extra range.
    EXPECT_EQ(lu.NombreElements, 4u);
    ASSERT_EQ(lu.Elements.size(), 4u);
    EXPECT_EQ(lu.Elements[3].Nom, "COMMANDES");
    EXPECT_EQ(lu.Elements[3].Statut, S::SFES_CompletServeur);
    EXPECT_EQ(lu.Elements[3].Octets, octets.mid(259));
    EXPECT_EQ(lu.Total, uint32_t(octets.size()));
    // The peer starts from the copy without commands and ends with the file as it stands now,
    // commands included.
    EXPECT_EQ(essai::ReconstituerEssai(copie, *avant, Piece, lu), octets);
  }
}

TEST_F(FluxMinimalServeur, SansCommandesPasDePartieCommandes) {
  FichierSquelette serveur;
  std::unique_ptr<TSqueletteNetFichier> sq = serveur.Squelette(Piece);
  bool reponse = false;
  const essai::TypeFluxMinimalLu lu =
      essai::LireFluxMinimal(FluxMinimal(serveur, *sq, essai::EmpreintesDe(*sq), {}, reponse));
  ASSERT_TRUE(lu.Fini);
  // Without commands the part is left out altogether, not sent with a size of 0, so the announced
  // count stays at 3.
  EXPECT_EQ(lu.NombreElements, 3u);
  for (const auto& e : lu.Elements) EXPECT_NE(e.Nom, "COMMANDES");
}

TEST_F(FluxMinimalServeur, DonneeFiltreeRetireeDuTotalEtSansEmpreinteComplete) {
  FichierSquelette serveur;
  std::unique_ptr<TSqueletteNetFichier> sq = serveur.Squelette(Piece);
  std::vector<TypeEmpreinteElementSquelette> pair = essai::EmpreintesDe(*sq);
  pair[2].Empreintes.clear();  // what the peer holds of a filtered item is not looked at
  // Switched on so that the missing MD5 below comes from the filter and not from the option.
  OptionsLibrairies.GestionTransfertFlux.CalculEmpreinteFluxComplet = true;
  bool reponse = false;
  const essai::TypeFluxMinimalLu lu = essai::LireFluxMinimal(FluxMinimal(serveur, *sq, pair, {"AMPHIS"}, reponse));
  ASSERT_TRUE(reponse);
  ASSERT_TRUE(lu.Fini);
  EXPECT_EQ(lu.Elements[2].Statut, S::SFES_FiltrerServeur);
  // 259 - 68 = 191: the filtered item keeps its entry in the stream, with its own status, but its
  // bytes no longer count.
  EXPECT_EQ(lu.Total, uint32_t(serveur.Octets().size() - 68));
  EXPECT_FALSE(lu.AvecMD5);
  EXPECT_EQ(squelettenetfichier_test::Entier32(lu.Entete, 36), 1u);  // the head announces SALLES alone
  // Rebuilt, the peer's file is the sub-file without AMPHIS, and reads back.
  const QByteArray rebati = essai::ReconstituerEssai(serveur.Octets(), *sq, Piece, lu);
  // The rebuild starts from a copy that still holds AMPHIS, so the filtered status must make the
  // peer drop the range and not keep its own bytes.
  EXPECT_EQ(rebati, serveur.SousFichier(*sq, {}, {"AMPHIS"}));
  EXPECT_EQ(uint32_t(rebati.size()), lu.Total);
}

TEST_F(FluxMinimalServeur, TraceLaFabrication) {
  FichierSquelette serveur;
  QByteArray copie = serveur.Octets();
  // 168 - 104 = 64, the first byte of piece 4. SALLES is then partial with a single differing
  // piece, which the trace must name.
  copie[168] = char(copie[168] ^ 1);  // SALLES, piece 4: the first room's capacity
  FichierSquelette client(copie);
  std::unique_ptr<TSqueletteNetFichier> sqClient = client.Squelette(Piece);
  // Added after the client's copy was taken and before the server's skeleton is built, so the
  // commands are both in the skeleton and in the file.
  serveur.AjouterCommandes(1);
  std::unique_ptr<TSqueletteNetFichier> sq = serveur.Squelette(Piece);
  TCustomTraceur trace;
  QStringList lignes;
  // The line is copied because remove changes its string in place; the line ends go so that the
  // lines compare as plain text.
  trace.SetOnTraceChangeEvent([&](TCustomTraceur*, const QString& ALigne) { lignes << QString(ALigne).remove(QStringLiteral("\r\n")); });
  bool reponse = false;
  FluxMinimal(serveur, *sq, essai::EmpreintesDe(*sqClient), {}, reponse, &trace);
  ASSERT_TRUE(reponse);
  // The order matters as much as the text: two lines about the commands, one block per element in
  // file order, with piece details for the partial one alone, then the size of the commands.
  const QStringList attendu = {
      "CommandesDansSqueletteServeur = -1", "CommandesDansFichierServeur = -1",
      "  ElementSquelette", "    Nom    PARAMETRES", "    Genre  GES_ParametresBase", "    Taille 20 bytes",
      "    Statut = SFES_CompletClient",
      "  ElementSquelette", "    Nom    SALLES", "    Genre  GES_NetDonnee", "    Taille 87 bytes",
      "    Statut = SFES_PartielClient", "      NombreEmpreintesServeur = 6",
      "      NombreOrdreEmpreintesDifferentes = 1", "        Ordre = 4", "        Taille = 16 bytes",
      "  ElementSquelette", "    Nom    AMPHIS", "    Genre  GES_NetDonnee", "    Taille 68 bytes",
      "    Statut = SFES_CompletClient",
      "  COMMANDES", QStringLiteral("    Taille commandes = %1 bytes").arg(serveur.Octets().size() - 259)};
  EXPECT_EQ(lignes, attendu);
  // Each indent made during the trace must be undone, or a later user of the same tracer would
  // start shifted.
  EXPECT_EQ(trace.Indentation(), 0);
}

// ---------------------------------------------------------------------------
// Single-file stream.

namespace squelettenetfichier_test {

// The golden file's object whose full write with a target writes the open
// file as a sized block (as the base file object does), or raises.
class TFichierMonoFichierEssai : public essai::TFichierNetBaseEssai {
  KS_CLASSE(TFichierMonoFichierEssai, essai::TFichierNetBaseEssai)
 public:
  using essai::TFichierNetBaseEssai::TFichierNetBaseEssai;
  // Tells the two paths apart: the whole write goes through Ecrire and raises the count, a
  // sub-file does not.
  int Ecritures = 0;
  bool Leve = false;
  void Ecrire(IBinaryFormatter* ACible, IProgression*, Ptr<IResultat>&) override {
    // Counted before the possible exception, so a failing write counts too, though it puts no byte
    // in the target.
    ++Ecritures;
    if (Leve) throw EExceptionEcritureFichier();
    ACible->EcrireFlux(GetFichierOuvert()->GetFlux());
  }
};

}  // namespace squelettenetfichier_test

class FluxMonoFichierServeur : public ::testing::Test {
 protected:
  // Declared before objet, whose initialiser takes the open file out of it; members are
  // initialised in this order.
  FichierSquelette fichier;
  Ptr<squelettenetfichier_test::TFichierMonoFichierEssai> objet =
      Nouveau<squelettenetfichier_test::TFichierMonoFichierEssai>(QStringLiteral("/donnees/Essai.kal"),
                                                                   fichier.cote.ouvert.get());
  Ptr<TListeNetFormatterClassBaseUtilisateurs> liste = Nouveau<TListeNetFormatterClassBaseUtilisateurs>();

  QByteArray Flux(const QStringList& AExclus) {
    TMemoryStream cible;
    EcrireFluxMonoFichier(objet.get(), liste.get(), AExclus, &cible);
    return QByteArray(reinterpret_cast<const char*>(cible.Memory()), qsizetype(cible.Size()));
  }
  // The sized block as expected in the stream: the length on four bytes, lowest first, then the
  // bytes. The 18 characters of the name give 12 00 00 00 before the text.
  static QByteArray Bloc(const QByteArray& AOctets) {
    QByteArray o;
    for (int i = 0; i < 4; ++i) o += char(uint32_t(AOctets.size()) >> (8 * i));
    return o + AOctets;
  }
};

TEST_F(FluxMonoFichierServeur, NomPuisBaseEntiereOuSousFichier) {
  const QByteArray nom = Bloc("/donnees/Essai.kal");
  // With nothing to exclude the object writes the whole base itself, and no skeleton is needed.
  EXPECT_EQ(Flux({}), nom + Bloc(fichier.Octets()));
  EXPECT_EQ(objet->Ecritures, 1);

  std::unique_ptr<TSqueletteNetFichier> sq = fichier.Squelette();
  const QByteArray sous = fichier.SousFichier(*sq, {}, {"SALLES"});
  EXPECT_EQ(Flux({"SALLES"}), nom + Bloc(sous));
  // Still 1: the reduced content did not go through the object's own write.
  EXPECT_EQ(objet->Ecritures, 1);
}

TEST_F(FluxMonoFichierServeur, SansSqueletteLaBaseEstEcriteEntiere) {
  // A file that no class of the list recognises, then one that cannot be read.
  QByteArray inconnu = fichier.Octets();
  // Changes the first byte of the file head, by which the file is no longer recognised.
  inconnu[0] = 0x12;
  fichier.cote.Charger(inconnu);
  // The exclusion of SALLES is given up here: without a skeleton the file goes out whole, SALLES
  // included, as it is on disk.
  EXPECT_EQ(Flux({"SALLES"}), Bloc("/donnees/Essai.kal") + Bloc(inconnu));
  const QByteArray coupe = essai::FichierBaseOr().left(150);
  fichier.cote.Charger(coupe);
  EXPECT_EQ(Flux({"SALLES"}), Bloc("/donnees/Essai.kal") + Bloc(coupe));
  // Both writes fell back on Ecrire. The count starts at 0 because each test gets a new fixture.
  EXPECT_EQ(objet->Ecritures, 2);
}

TEST_F(FluxMonoFichierServeur, NeLeveJamais) {
  objet->Leve = true;
  QByteArray flux;
  EXPECT_NO_THROW(flux = Flux({}));
  // The name was written before the base write raised, and it stays: the caller sees a stream that
  // ends after the name, not an exception.
  EXPECT_EQ(flux, Bloc("/donnees/Essai.kal"));
  objet->Leve = false;
  // The name block alone needs 4 + 18 = 22 bytes, so this target fails inside it, before the base
  // is reached. The 10 bytes taken stay in place.
  TFluxDefaillant court(10);
  EXPECT_NO_THROW(EcrireFluxMonoFichier(objet.get(), liste.get(), {"SALLES"}, &court));
  EXPECT_EQ(court.Size(), 10);
}

}  // namespace ks
