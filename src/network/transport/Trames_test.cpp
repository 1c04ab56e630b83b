#include "network/transport/Trames.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "network/transport/BufferDynamique.h"
#include "network/transport/ChiffrementClientServeur.h"

namespace ks {
namespace {

QByteArray OctetsTramesTest(std::initializer_list<int> AOctets) {
  QByteArray octets;
  for (int o : AOctets) octets.append(char(o));
  return octets;
}

// The inflated data of a zlib frame, with zlib itself.
QByteArray InflerTramesTest(const QByteArray& ATrame) {
  QByteArray sortie(1 << 20, '\0');
  uLongf taille = uLongf(sortie.size());
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(sortie.data()), &taille,
                       reinterpret_cast<const Bytef*>(ATrame.constData()) + TailleEnteteTrame,
                       uLong(ATrame.size() - TailleEnteteTrame)),
            Z_OK);
  sortie.resize(qsizetype(taille));
  return sortie;
}

struct TBufferTramesTest {
  TBufferDynamique* Buffer = TBufferDynamique::Create();
  ~TBufferTramesTest() { Buffer->ReleaseRef(); }
};

TEST(EntetesOrdreReseau, EnvoyerOctetPourOctet) {
  const QByteArray entete =
      EnteteEnvoyerOrdreReseau({0x01020304, TypeGenreEchange::GE_Unique}, "TOrdre", 0x0C, 8, 5);
  ASSERT_EQ(entete.size(), 277);
  EXPECT_EQ(entete.left(9), OctetsTramesTest({1, 0, 4, 3, 2, 1, 2, 6, 0}));
  EXPECT_EQ(entete.mid(9, 12), QByteArray("T\0O\0r\0d\0r\0e\0", 12));
  EXPECT_EQ(entete.mid(21, 265 - 21), QByteArray(265 - 21, '\0'));  // places past the length are zero
  EXPECT_EQ(entete.mid(265), OctetsTramesTest({0x0C, 0, 0, 0, 8, 0, 0, 0, 5, 0, 0, 0}));
}

TEST(EntetesOrdreReseau, RepondreOctetPourOctet) {
  const QByteArray entete = EnteteRepondreOrdreReseau("R", 0x01020304);
  ASSERT_EQ(entete.size(), 262);
  EXPECT_EQ(entete.left(4), OctetsTramesTest({1, 0, 'R', 0}));
  EXPECT_EQ(entete.mid(4, 254), QByteArray(254, '\0'));
  EXPECT_EQ(entete.mid(258), OctetsTramesTest({4, 3, 2, 1}));
}

TEST(EntetesOrdreReseau, Lecture) {
  const QByteArray ordre = "ordre";
  const QByteArray valide = EnteteEnvoyerOrdreReseau({9, TypeGenreEchange::GE_TousLogues}, "TNom", 1, 8, 5) + ordre;
  QByteArray autreVersion = valide;
  autreVersion[0] = 2;
  QByteArray nomTropLong = valide;
  nomTropLong[7] = char(129);
  struct TCas {
    const char* Nom;
    QByteArray Octets;
    TypeLectureEnteteOrdre Attendu;
  };
  const TCas cas[] = {
      {"valide", valide, TypeLectureEnteteOrdre::LEO_Valide},
      {"autre version", autreVersion, TypeLectureEnteteOrdre::LEO_AutreVersion},
      {"octet manquant", valide.left(valide.size() - 1), TypeLectureEnteteOrdre::LEO_Invalide},
      {"octet de trop", valide + 'x', TypeLectureEnteteOrdre::LEO_Invalide},
      {"plus court que l'entête", valide.left(276), TypeLectureEnteteOrdre::LEO_Invalide},
      {"nom de 129 caractères", nomTropLong, TypeLectureEnteteOrdre::LEO_Invalide},
  };
  for (const TCas& c : cas) {
    TypeEnteteEnvoyerOrdreReseau entete;
    EXPECT_EQ(LireEnteteEnvoyerOrdreReseau(reinterpret_cast<const uint8_t*>(c.Octets.constData()),
                                           uint32_t(c.Octets.size()), entete),
              c.Attendu)
        << c.Nom;
  }
  TypeEnteteEnvoyerOrdreReseau entete;
  ASSERT_EQ(LireEnteteEnvoyerOrdreReseau(reinterpret_cast<const uint8_t*>(valide.constData()),
                                         uint32_t(valide.size()), entete),
            TypeLectureEnteteOrdre::LEO_Valide);
  EXPECT_EQ(entete.Nom(), "TNom");
  EXPECT_EQ(entete.InfosEchange, (TypeInfosEchange{9, TypeGenreEchange::GE_TousLogues}));
  EXPECT_EQ(entete.AutorisationsSpeciales, 1);
  EXPECT_EQ(entete.IdentifiantInterlocuteur, 8);

  const QByteArray reponse = EnteteRepondreOrdreReseau("TRep", 2) + "ok";
  TypeEnteteRepondreOrdreReseau lue;
  const auto* octets = reinterpret_cast<const uint8_t*>(reponse.constData());
  EXPECT_EQ(LireEnteteRepondreOrdreReseau(octets, uint32_t(reponse.size()), lue), TypeLectureEnteteOrdre::LEO_Valide);
  EXPECT_EQ(lue.Nom(), "TRep");
  EXPECT_EQ(LireEnteteRepondreOrdreReseau(octets, uint32_t(reponse.size() - 1), lue),
            TypeLectureEnteteOrdre::LEO_Invalide);
  EXPECT_EQ(LireEnteteRepondreOrdreReseau(octets, 261, lue), TypeLectureEnteteOrdre::LEO_Invalide);
}

// The frame's header and its inflated message, byte for byte (zlib versions
// may compress differently, so the compressed bytes are not compared).
TEST(Trames, TrameZlibEtMessage) {
  TEncodeurTrames encodeur;
  std::vector<QByteArray> pieces{"ab", "cd"};
  const QByteArray trame = encodeur.TrameMessage(1, 0xA0001, {7, TypeGenreEchange::GE_Unique}, pieces);
  EXPECT_TRUE(pieces.empty());
  ASSERT_GT(trame.size(), TailleEnteteTrame);
  EXPECT_EQ(trame.left(2), OctetsTramesTest({1, 1}));
  int32_t taille = 0;
  std::memcpy(&taille, trame.constData() + 2, 4);
  EXPECT_EQ(taille, trame.size() - TailleEnteteTrame);
  EXPECT_EQ(InflerTramesTest(trame),
            OctetsTramesTest({1, 0, 1, 0, 0x0A, 0, 7, 0, 0, 0, 2, 4, 0, 0, 0, 'c', 'd', 'a', 'b'}));
  // Deflate at zlib's default level, with its header.
  EXPECT_EQ(uint8_t(trame[6]), 0x78);
  EXPECT_EQ(uint8_t(trame[7]), 0x9C);
}

// A large message that does not shrink (the bytes of a compressed file, or
// random ones) travels in stored blocks (zlib's level-0 header), one that
// does at the default level; both inflate, with zlib itself and with the
// decoder, to the message as it was. The message's small head (its
// network-order header) does not change the choice, which follows the
// largest part.
TEST(Trames, GrandMessageIncompressibleEnBlocsStockes) {
  QByteArray aleatoire(64 * 1024, Qt::Uninitialized);
  uint64_t x = 88172645463325252ull;
  for (char& c : aleatoire) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    c = char(x);
  }
  QByteArray texte;
  while (texte.size() < 64 * 1024) texte += "<Cours Numero=\"12\" Matiere=\"Mathématiques\"/>\r\n";
  // Random bytes that repeat (every byte value as often, so only the
  // repeats shrink), and random bytes of 8 values (short repeats only, so
  // mostly their codes shrink).
  QByteArray repete;
  while (repete.size() < 64 * 1024) repete += aleatoire.left(700);
  QByteArray huitValeurs = aleatoire;
  for (char& c : huitValeurs) c = char('a' + (uint8_t(c) & 7));
  const QByteArray tete(300, 'h');
  struct Cas {
    const char* Nom;
    QByteArray Corps;
    uint8_t Niveau;  // the second byte of the zlib header
    bool PlusPetit;
  } const cas[] = {{"aléatoire", aleatoire, 0x01, false},
                   {"texte", texte, 0x9C, true},
                   {"aléatoire répété", repete, 0x9C, true},
                   {"huit valeurs", huitValeurs, 0x9C, true}};
  TEncodeurTrames encodeur;
  TDecodeurTrames decodeur;
  for (const Cas& c : cas) {
    std::vector<QByteArray> pieces{c.Corps, tete};
    const QByteArray trame = encodeur.TrameMessage(1, 0x10, {3, TypeGenreEchange::GE_Unique}, pieces);
    EXPECT_EQ(uint8_t(trame[6]), 0x78) << c.Nom;
    EXPECT_EQ(uint8_t(trame[7]), c.Niveau) << c.Nom;
    EXPECT_EQ(trame.size() < c.Corps.size() / 2, c.PlusPetit) << c.Nom << " " << trame.size();
    // Stored blocks cost a few bytes per 64 KiB, no more.
    EXPECT_LT(trame.size(), c.Corps.size() + tete.size() + 64) << c.Nom;
    EXPECT_EQ(InflerTramesTest(trame).mid(15), tete + c.Corps) << c.Nom;
    TBufferTramesTest b;
    b.Buffer->Put(trame.constData(), trame.size());
    const TypeTrameDecodee lue = decodeur.Decoder(*b.Buffer, TypeFormatFluxDonnees{});
    EXPECT_EQ(lue.Issue, TypeIssueDecodage::ID_Message) << c.Nom;
    EXPECT_EQ(lue.Parametres, tete + c.Corps) << c.Nom;
  }
}

// Stored streams are read without zlib only when zlib would read them to the
// same message: every stream here, sound or flawed, decodes as zlib alone
// decodes it (issue, order, exchange, parameters). The streams are made by
// hand: the message's bytes cut into stored blocks of the sizes given, the
// zlib header and the Adler-32 around them, then one change.
TEST(DecodeurTrames, BlocsStockesLusCommeZlibLesLit) {
  TypeEnteteMessage entete;
  entete.OrdreID = 0x51;
  entete.InfosEchange = {4, TypeGenreEchange::GE_Unique};
  QByteArray parametres(70000, Qt::Uninitialized);
  for (qsizetype i = 0; i < parametres.size(); ++i) parametres[i] = char((i * 7919) >> 3);
  auto message = [&](int32_t AAnnonce) {
    TypeEnteteMessage e = entete;
    e.TailleParametres = AAnnonce;
    return QByteArray(reinterpret_cast<const char*>(&e), sizeof e) + parametres;
  };
  auto stocke = [](const QByteArray& AMessage, std::vector<int> ABlocs, QByteArray AEnteteZlib = "\x78\x01") {
    QByteArray flux = AEnteteZlib;
    qsizetype fait = 0;
    for (std::size_t b = 0; b < ABlocs.size(); ++b) {
      const int n = b + 1 == ABlocs.size() ? int(AMessage.size() - fait) : ABlocs[b];
      flux.append(char(b + 1 == ABlocs.size() ? 1 : 0));
      flux.append(OctetsTramesTest({n & 0xFF, n >> 8, ~n & 0xFF, (~n >> 8) & 0xFF}));
      flux.append(AMessage.mid(fait, n));
      fait += n;
    }
    const uLong adler = adler32(1, reinterpret_cast<const Bytef*>(AMessage.constData()), uInt(AMessage.size()));
    return flux + OctetsTramesTest({int(adler >> 24), int(adler >> 16) & 0xFF, int(adler >> 8) & 0xFF, int(adler & 0xFF)});
  };
  const QByteArray entier = message(int32_t(parametres.size()));
  const QByteArray sain = stocke(entier, {65535, 0});
  auto change = [](QByteArray AOctets, qsizetype APosition, char AValeur) {
    AOctets[APosition] = AValeur;
    return AOctets;
  };
  // A stored block then a block of fixed codes with nothing in it (zlib's part).
  QByteArray mixte = stocke(entier, {65535, 0});
  {
    mixte[2 + 5 + 65535] = 0;  // the last stored block no longer final
    const QByteArray fin = mixte.right(4);
    mixte.chop(4);
    mixte += OctetsTramesTest({0x03, 0x00}) + fin;  // final, fixed codes, end of block
  }
  struct TCas {
    const char* Nom;
    QByteArray Flux;
    TypeIssueDecodage Issue;
  };
  const TCas cas[] = {
      {"deux blocs", sain, TypeIssueDecodage::ID_Message},
      {"l'entête du message sur trois blocs", stocke(entier, {1, 13, 30000, 0}), TypeIssueDecodage::ID_Message},
      {"blocs vides entre les autres", stocke(entier, {0, 15, 0, 40000, 0, 0}), TypeIssueDecodage::ID_Message},
      {"bits de bourrage non nuls", change(sain, 2, char(0xF8)), TypeIssueDecodage::ID_Message},
      {"fenêtre de 256 octets", stocke(entier, {65535, 0}, "\x08\x1D"), TypeIssueDecodage::ID_Message},
      {"somme fausse", change(sain, sain.size() - 1, char(sain.back() ^ 1)), TypeIssueDecodage::ID_Ignore},
      {"somme coupée", sain.left(sain.size() - 2), TypeIssueDecodage::ID_Message},
      {"octets après la somme", sain + "xyz", TypeIssueDecodage::ID_Message},
      {"complément de longueur faux", change(sain, 5, char(sain[5] ^ 4)), TypeIssueDecodage::ID_Ignore},
      {"bloc coupé", sain.left(40000), TypeIssueDecodage::ID_Ignore},
      {"type de bloc réservé", change(sain, 2, 0x07), TypeIssueDecodage::ID_Ignore},
      {"dictionnaire préalable", stocke(entier, {65535, 0}, "\x78\x20"), TypeIssueDecodage::ID_Ignore},
      {"méthode inconnue", stocke(entier, {65535, 0}, "\x79\x18"), TypeIssueDecodage::ID_Ignore},
      {"contrôle d'entête faux", stocke(entier, {65535, 0}, "\x78\x02"), TypeIssueDecodage::ID_Ignore},
      {"bloc de codes fixes après", mixte, TypeIssueDecodage::ID_Message},
      {"annonce plus courte", stocke(message(100), {65535, 0}), TypeIssueDecodage::ID_Message},
      {"annonce nulle", stocke(message(0), {65535, 0}), TypeIssueDecodage::ID_Message},
      {"annonce plus longue", stocke(message(int32_t(parametres.size()) + 1), {65535, 0}), TypeIssueDecodage::ID_Ignore},
      {"entête du message incomplet", stocke(entier.left(14), {14}), TypeIssueDecodage::ID_Ignore},
  };
  for (const TCas& c : cas) {
    TDecodeurTrames decodeur, parZlib;
    TBufferTramesTest b;
    QByteArray trame(TailleEnteteTrame, Qt::Uninitialized);
    const auto taille = int32_t(c.Flux.size());
    trame[0] = char(VersionTrame);
    trame[1] = char(FormatTrameZlib);
    std::memcpy(trame.data() + 2, &taille, 4);
    trame += c.Flux;
    b.Buffer->Put(trame.constData(), trame.size());
    const TypeTrameDecodee lue = decodeur.Decoder(*b.Buffer, TypeFormatFluxDonnees{});
    const TypeTrameDecodee attendue =
        parZlib.InflerMessage(reinterpret_cast<const uint8_t*>(c.Flux.constData()), c.Flux.size());
    EXPECT_EQ(attendue.Issue, c.Issue) << c.Nom;
    EXPECT_EQ(lue.Issue, attendue.Issue) << c.Nom;
    EXPECT_EQ(lue.OrdreID, attendue.OrdreID) << c.Nom;
    EXPECT_EQ(lue.InfosEchange, attendue.InfosEchange) << c.Nom;
    EXPECT_EQ(lue.Parametres, attendue.Parametres) << c.Nom;
  }
}

// The encoder's stored blocks: at most 65535 bytes each, the last one
// final, across the pieces' cuts; any zlib reads the message back.
TEST(Trames, BlocsStockesDeLEncodeur) {
  QByteArray aleatoire(200000, Qt::Uninitialized);
  uint64_t x = 2463534242ull;
  for (char& c : aleatoire) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    c = char(x);
  }
  TEncodeurTrames encodeur;
  for (const qsizetype taille : {qsizetype(8200), qsizetype(65535 - 15), qsizetype(65535 - 14), qsizetype(200000)}) {
    std::vector<QByteArray> pieces{aleatoire.left(taille), QByteArray(262, 'e')};
    const QByteArray trame = encodeur.TrameMessage(1, 0x20, {5, TypeGenreEchange::GE_Unique}, pieces);
    ASSERT_EQ(uint8_t(trame[7]), 0x01) << taille;
    const qsizetype message = TailleEnteteMessage + 262 + taille;
    const qsizetype blocs = (message + 65534) / 65535;
    EXPECT_EQ(trame.size(), TailleEnteteTrame + 2 + 5 * blocs + message + 4) << taille;
    qsizetype position = TailleEnteteTrame + 2;
    for (qsizetype b = 0; b < blocs; ++b) {
      const auto longueur = qsizetype(uint8_t(trame[position + 1]) | uint8_t(trame[position + 2]) << 8);
      EXPECT_EQ(uint8_t(trame[position]), b + 1 == blocs ? 1 : 0) << taille << " bloc " << b;
      EXPECT_EQ(longueur, b + 1 == blocs ? message - 65535 * b : 65535) << taille << " bloc " << b;
      position += 5 + longueur;
    }
    EXPECT_EQ(InflerTramesTest(trame).mid(15), QByteArray(262, 'e') + aleatoire.left(taille)) << taille;
  }
}

// A message sent again gets its kept frame, a frame read again its kept
// message: the bytes and the messages must stay those a fresh encoder and
// decoder make, whatever the order, the repeats, the pieces' cut and the
// slots pushed out; nothing kept is ever given for other bytes.
TEST(Trames, TramesEtMessagesGardesIdentiquesAUnCodecNeuf) {
  struct Envoi {
    uint32_t Ordre;
    int32_t Ident;
    std::vector<QByteArray> Pieces;
  };
  const QByteArray moyen(3000, 'm');  // above 2 KiB, kept
  const QByteArray grand(5000, 'g');  // above the kept size: compressed every time
  const std::vector<Envoi> envois = {
      {2, 1, {}},          {0x10, 1, {"<?xml a"}}, {2, 1, {}},          {0x10, 1, {"<?xml a"}},
      {2, 2, {}},          {0x10, 1, {"<?xml b"}}, {0x10, 1, {"<?xml ", "a"}}, {0x10, 1, {"a", "<?xml "}},
      {1, 0, {"x"}},       {1, 0, {"y"}},          {1, 0, {"z"}},       {1, 0, {"w"}},
      {2, 1, {}},          {0x10, 1, {grand}},     {0x10, 1, {grand}},  {1, 0, {"w"}},
      {0x10, 1, {moyen}},  {0x10, 2, {moyen}},     {0x10, 1, {moyen}},  {0x10, 1, {"m", moyen}},
  };
  TEncodeurTrames encodeur;
  TDecodeurTrames decodeur;
  const TypeFormatFluxDonnees zippe;
  auto decoder = [&zippe](TDecodeurTrames& ADecodeur, const QByteArray& ATrame) {
    TBufferTramesTest b;
    b.Buffer->Put(ATrame.constData(), ATrame.size());
    return ADecodeur.Decoder(*b.Buffer, zippe);
  };
  // A frame whose data do not inflate, read between the others.
  QByteArray casse = OctetsTramesTest({1, 1, 4, 0, 0, 0, 0x78, 0x9C, 0xFF, 0xFF});
  for (std::size_t i = 0; i < envois.size(); ++i) {
    std::vector<QByteArray> pieces = envois[i].Pieces;
    std::vector<QByteArray> piecesNeuves = envois[i].Pieces;
    const TypeInfosEchange infos{envois[i].Ident, TypeGenreEchange::GE_Unique};
    const QByteArray trame = encodeur.TrameMessage(1, envois[i].Ordre, infos, pieces);
    EXPECT_TRUE(pieces.empty()) << i;
    TEncodeurTrames neuf;
    EXPECT_EQ(trame, neuf.TrameMessage(1, envois[i].Ordre, infos, piecesNeuves)) << "envoi " << i;
    TDecodeurTrames decodeurNeuf;
    const TypeTrameDecodee lue = decoder(decodeur, trame);
    const TypeTrameDecodee attendue = decoder(decodeurNeuf, trame);
    EXPECT_EQ(lue.Issue, TypeIssueDecodage::ID_Message) << "envoi " << i;
    EXPECT_EQ(lue.OrdreID, attendue.OrdreID) << "envoi " << i;
    EXPECT_EQ(lue.InfosEchange, attendue.InfosEchange) << "envoi " << i;
    EXPECT_EQ(lue.Parametres, attendue.Parametres) << "envoi " << i;
    EXPECT_EQ(decoder(decodeur, casse).Issue, TypeIssueDecodage::ID_Ignore) << "envoi " << i;
  }
  // Many connections, each with its two answers in turn, more than the
  // codec keeps: each frame, kept, pushed out or made again, is still its own.
  const int connexions = NombreTramesGardees * 3 / 4;
  for (int tour = 0; tour < 3; ++tour)
    for (int ident = 1; ident <= connexions; ++ident) {
      const TypeInfosEchange infos{ident, TypeGenreEchange::GE_Unique};
      const QByteArray etat(1, char((tour + ident) % 2));
      std::vector<QByteArray> pieces{etat}, piecesNeuves{etat};
      const QByteArray trame = encodeur.TrameMessage(1, 0xC0002, infos, pieces);
      TEncodeurTrames neuf;
      ASSERT_EQ(trame, neuf.TrameMessage(1, 0xC0002, infos, piecesNeuves)) << tour << " " << ident;
      const TypeTrameDecodee lue = decoder(decodeur, trame);
      ASSERT_EQ(lue.Issue, TypeIssueDecodage::ID_Message) << tour << " " << ident;
      ASSERT_EQ(lue.InfosEchange, infos) << tour << " " << ident;
      ASSERT_EQ(lue.Parametres, etat) << tour << " " << ident;
    }
  // Each connection's answer the same as the others' (its parameters kept
  // once for all), between answers of its own: more of both than the codec
  // keeps, so that kept parameters are pushed out while frames still hold
  // them, and come back under another copy. A piece the sender changes after
  // the send (its bytes owned by the sender) changes nothing kept.
  QByteArray partage(3000, 'p');
  for (int tour = 0; tour < 3; ++tour)
    for (int ident = 1; ident <= NombreTramesGardees; ++ident) {
      const TypeInfosEchange infos{ident, TypeGenreEchange::GE_Unique};
      partage[0] = char('a' + (tour + ident % 3) % 2);
      char propre[64];
      std::snprintf(propre, sizeof propre, "propre %d %d", tour, ident);
      for (const QByteArray& octets : {partage, QByteArray(propre), partage}) {
        QByteArray emprunt(octets.constData(), octets.size());
        std::vector<QByteArray> pieces{QByteArray::fromRawData(emprunt.constData(), emprunt.size())};
        std::vector<QByteArray> piecesNeuves{octets};
        const QByteArray trame = encodeur.TrameMessage(1, 0x10, infos, pieces);
        emprunt.fill('x');
        TEncodeurTrames neuf;
        ASSERT_EQ(trame, neuf.TrameMessage(1, 0x10, infos, piecesNeuves)) << tour << " " << ident;
        const TypeTrameDecodee lue = decoder(decodeur, trame);
        ASSERT_EQ(lue.Issue, TypeIssueDecodage::ID_Message) << tour << " " << ident;
        ASSERT_EQ(lue.InfosEchange, infos) << tour << " " << ident;
        ASSERT_EQ(lue.Parametres, octets) << tour << " " << ident;
      }
    }
  // Parameters that follow each other with the same length, told apart by
  // their last byte or a middle one, and the empty ones: each message is
  // compared with the last one kept before any index, and only the same
  // bytes take its frame.
  const QByteArray base(3000, 'q');
  QByteArray finale = base, milieu = base;
  finale[2999] = 'r';
  milieu[1500] = 's';
  for (int ident = 1; ident <= 4; ++ident)
    for (const QByteArray& octets : {base, finale, finale, milieu, base, QByteArray(), QByteArray(), base}) {
      const TypeInfosEchange infos{ident, TypeGenreEchange::GE_Unique};
      std::vector<QByteArray> pieces{octets}, piecesNeuves{octets};
      if (octets.isEmpty()) {  // no piece at all
        pieces.clear();
        piecesNeuves.clear();
      }
      const QByteArray trame = encodeur.TrameMessage(1, 0x10, infos, pieces);
      TEncodeurTrames neuf;
      ASSERT_EQ(trame, neuf.TrameMessage(1, 0x10, infos, piecesNeuves)) << ident;
      const TypeTrameDecodee lue = decoder(decodeur, trame);
      ASSERT_EQ(lue.Issue, TypeIssueDecodage::ID_Message) << ident;
      ASSERT_EQ(lue.Parametres, octets) << ident;
    }
}

TEST(Trames, TrameChiffreeContientLaTrameZlib) {
  TEncodeurTrames encodeur;
  std::vector<QByteArray> pieces{"parametres"};
  const QByteArray zlib = encodeur.TrameMessage(1, 6, {}, pieces);
  const QByteArray chiffree = TrameChiffree(zlib, "clé de session");
  EXPECT_EQ(chiffree.left(2), OctetsTramesTest({1, 2}));
  const int32_t bloc = TChiffreurClientServeur::TailleApresChiffrement(int32_t(zlib.size()));
  ASSERT_EQ(chiffree.size(), TailleEnteteTrame + bloc);
  int32_t taille = 0;
  std::memcpy(&taille, chiffree.constData() + 2, 4);
  EXPECT_EQ(taille, bloc);
  QByteArray clair(zlib.size(), '\0');
  TChiffreurClientServeur chiffreur(QStringLiteral("clé de session"));
  ASSERT_TRUE(chiffreur.TryDechiffrer(chiffree.constData() + 6, bloc, clair.data(), int32_t(clair.size())));
  EXPECT_EQ(clair, zlib);

  TypeFormatFluxDonnees emission;
  EXPECT_EQ(EncoderPourFlux(zlib, emission), zlib);
  emission.Genre = TypeGenreFormatDonnees::GFD_ZippeesCryptees;
  EXPECT_TRUE(EncoderPourFlux(zlib, emission).isEmpty());
}

TEST(Trames, ParametresAuDelaDe200MioRefusesAvantToutTravail) {
  TEncodeurTrames encodeur;
  const QByteArray mio(1 << 20, 'x');
  std::vector<QByteArray> pieces(201, mio);  // shared bytes: 201 MiB announced, 1 MiB held
  EXPECT_THROW(encodeur.TrameMessage(1, 6, {}, pieces), EExceptionTrame);
  EXPECT_TRUE(pieces.empty());
}

// A message inflates to what its header announces, never beyond; a header
// announcing more than the data hold is a truncated message.
TEST(DecodeurTrames, InflationBorneeParLEntete) {
  TEncodeurTrames encodeur;
  TDecodeurTrames decodeur;
  TypeFormatFluxDonnees zippe;
  auto message = [](int32_t AAnnonce, const QByteArray& AParametres) {
    TypeEnteteMessage entete;
    entete.OrdreID = 0x42;
    entete.TailleParametres = AAnnonce;
    return QByteArray(reinterpret_cast<const char*>(&entete), sizeof entete) + AParametres;
  };
  struct TCas {
    const char* Nom;
    int32_t Annonce;
    QByteArray Parametres;
    TypeIssueDecodage Issue;
    qsizetype TailleLue;
  };
  const TCas cas[] = {
      {"annonce exacte", 3, "abc", TypeIssueDecodage::ID_Message, 3},
      {"données au-delà de l'annonce", 10, QByteArray(1 << 20, 'z'), TypeIssueDecodage::ID_Message, 10},
      {"annonce au-delà des données", 100 << 20, "abc", TypeIssueDecodage::ID_Ignore, 0},
      {"annonce au-delà de 200 Mio", TailleMaxDonneesTrame + 1, "abc", TypeIssueDecodage::ID_Ignore, 0},
      {"annonce négative", -1, "abc", TypeIssueDecodage::ID_Ignore, 0},
  };
  for (const TCas& c : cas) {
    TBufferTramesTest b;
    const QByteArray trame = encodeur.TrameZlib(message(c.Annonce, c.Parametres));
    b.Buffer->Put(trame.constData(), trame.size());
    const TypeTrameDecodee lue = decodeur.Decoder(*b.Buffer, zippe);
    EXPECT_EQ(lue.Issue, c.Issue) << c.Nom;
    EXPECT_EQ(lue.Parametres.size(), c.TailleLue) << c.Nom;
    EXPECT_TRUE(b.Buffer->EstVide()) << c.Nom;
  }
  // A message shorter than its own header.
  TBufferTramesTest b;
  const QByteArray court = encodeur.TrameZlib(message(0, {}).left(14));
  b.Buffer->Put(court.constData(), court.size());
  EXPECT_EQ(decodeur.Decoder(*b.Buffer, zippe).Issue, TypeIssueDecodage::ID_Ignore);
}

TEST(DecodeurTrames, LimiteDeTailleDeLaConnexion) {
  TEncodeurTrames encodeur;
  TDecodeurTrames decodeur;
  TypeFormatFluxDonnees zippe;
  std::vector<QByteArray> pieces{QByteArray(4000, 'a')};
  const QByteArray trame = encodeur.TrameMessage(1, 6, {}, pieces);
  const int32_t taille = int32_t(trame.size() - TailleEnteteTrame);
  {
    TBufferTramesTest b;
    b.Buffer->Put(trame.constData(), 6);  // the header alone is enough to refuse
    const TypeTrameDecodee lue = decodeur.Decoder(*b.Buffer, zippe, taille - 1);
    EXPECT_EQ(lue.Issue, TypeIssueDecodage::ID_Refus);
    EXPECT_EQ(lue.Raison, "Exception (Taille erronée !) pendant le décodége de l'ordre");
    EXPECT_TRUE(b.Buffer->EstVide());
  }
  TBufferTramesTest b;
  b.Buffer->Put(trame.constData(), trame.size());
  EXPECT_EQ(decodeur.Decoder(*b.Buffer, zippe, taille).Issue, TypeIssueDecodage::ID_Message);
}

}  // namespace
}  // namespace ks
