/*
 * Checks the communication object from both ends: what it emits for an order, and what it
 * dispatches, reports or drops from received bytes. Most reception tests build a frame with a
 * throwaway sender, feed it to a receiver whose buffer outlives each call, then compare the
 * recorded orders and reports. Bytes left in that buffer are part of the state under test, since a
 * later pass resumes from them. A communication must be activated before it decodes, so the
 * receivers are activated before they are fed. The remaining tests cover the activation cycle, the
 * server descriptor, and product and protocol settings.
 */
#include "network/communication/CommunicationIp.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "network/testing/CommunicationEssai.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/ChiffrementClientServeur.h"

namespace ks {
namespace {

using test::TCommunicationEnregistreuse;

// The peer address given to the receivers. Its port and address are stored in network byte order,
// as sockaddr_in requires. The black-list check in TableDesEchecs spells the same address as 10,
// 1, 2, 3, so both must change together.
sockaddr_in AdresseCommIpTest() {
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(4000);
  adresse.sin_addr.s_addr = htonl(0x0A010203);  // 10.1.2.3
  return adresse;
}

// Shared by the receiver's format and by the frames enciphered for it; a frame made with another
// key is not dispatched.
const QString cCleCommIpTest = QStringLiteral("clé de session");

// One order a receiver dispatched.
struct TOrdreRecuCommIpTest {
  uint32_t Id;
  QByteArray Parametres;
  // Compares id and parameters, so that whole vectors of received orders can be compared at once:
  // a missing, extra, altered or misplaced order makes the comparison fail.
  friend bool operator==(const TOrdreRecuCommIpTest&, const TOrdreRecuCommIpTest&) = default;
};

// A receiving communication, active, with a recording order 0x42 (any size)
// and CM_DECONNEXION's size, plus a black-list of the exchanges.
struct TRecepteurCommIpTest {
  // Declared before Communication, which is built with its raw pointer: members are constructed in
  // this order and destroyed in reverse, so the list exists for the communication's whole life.
  std::unique_ptr<TClassBlackListageClientServeur> BlackListe = test::NouvelleBlackListeEchanges();
  TCommunicationEnregistreuse Communication{BlackListe.get()};
  // Kept across calls to Recevoir, so a partial frame waits here for its remaining bytes. The
  // destructor gives back the reference held since Create.
  TBufferDynamique* Buffer = TBufferDynamique::Create();
  std::vector<TOrdreRecuCommIpTest> Recus;
  // What the recording handler answers. With false, the order is still recorded but the current
  // pass stops after it; later frames wait in Buffer.
  bool Reponse = true;
  TypeFormatFluxDonnees Reception;

  TRecepteurCommIpTest() {
    // The handler captures this, so the receiver must stay at one address once built. Size limits
    // 0 to 0xFFFFFFFF keep the size check from interfering with the orders sent as 0x42.
    Communication.DefinirOrdreReseau(0x42, "CM_ESSAI", 0, 0xFFFFFFFF,
                                     [this](const sockaddr_in&, const TypeInfosEchange&, uint32_t AId,
                                            const uint8_t* AParametre, uint32_t ATaille) {
                                       Recus.push_back({AId, QByteArray(reinterpret_cast<const char*>(AParametre),
                                                                        qsizetype(ATaille))});
                                       return Reponse;
                                     });
    Communication.Activer(true);
  }
  ~TRecepteurCommIpTest() { Buffer->ReleaseRef(); }
  // Appends the bytes, then runs one decoding pass over the whole buffer. An empty argument is
  // useful too: it adds nothing but runs another pass over what was left waiting.
  void Recevoir(const QByteArray& AOctets) {
    Buffer->Put(AOctets.constData(), AOctets.size());
    Communication.TraiterDonneesRecues(*Buffer, AdresseCommIpTest(), Reception, 7, "poste");
  }
  // To be called before the first Recevoir of an enciphered stream, since Reception is passed to
  // each decoding pass.
  void Chiffrer() {
    Reception.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
    Reception.Cle = cCleCommIpTest;
  }
};

// The frame a communication sends for the order, as its transport gets it.
QByteArray TrameCommIpTest(uint32_t AId, const QByteArray& AParametres) {
  // A new sender for each frame, so that its Emissions hold just this one and index 0 is the frame
  // asked for. An order without parameters goes through EnvoyerOrdre, as EnvoyerOrdreRecord takes
  // a pointer and a size.
  TCommunicationEnregistreuse emetteur;
  if (AParametres.isEmpty())
    emetteur.EnvoyerOrdre({}, AId);
  else
    emetteur.EnvoyerOrdreRecord({}, AId, AParametres.constData(), uint32_t(AParametres.size()));
  EXPECT_EQ(emetteur.Emissions.size(), 1u);
  return emetteur.Emissions.at(0).Trame;
}

// Builds just the six header bytes: version at 0, format at 1, and the 32-bit size at 2 to 5 in
// the machine's byte order. No data follows unless the caller adds it, which lets a test announce
// sizes it does not supply: (1, 1, 4) + "abcd" is complete, (1, 1, 209715200) alone is not.
QByteArray EnteteTrameCommIpTest(int AVersion, int AFormat, int32_t ATaille) {
  QByteArray octets(6, '\0');
  octets[0] = char(AVersion);
  octets[1] = char(AFormat);
  std::memcpy(octets.data() + 2, &ATaille, 4);
  return octets;
}

// The refusals and reports of received frames, each followed by a good
// frame that shows whether decoding went on.
TEST(CommunicationIpReception, TableDesEchecs) {
  // The good frame placed behind each case. If it is dispatched, the bad frame was skipped alone;
  // if not, the rest of the stream was dropped with it.
  const QByteArray suivante = TrameCommIpTest(0x42, "suite");
  TEncodeurTrames encodeur;
  // SuiteLue separates the two outcomes of a bad frame: true when only that frame is lost, false
  // when the refusal drops the stream. Rapports is the exact list expected, empty for frames
  // ignored in silence.
  struct TCas {
    const char* Nom;
    QByteArray Octets;
    bool Chiffre;
    std::vector<QString> Rapports;
    bool SuiteLue;  // the following frame was dispatched
    bool Points = true;  // the reports count against the peer's address
  };
  const QByteArray bloc = TrameChiffree(TrameCommIpTest(0x42, "secret"), cCleCommIpTest);
  QByteArray blocIncoherent = bloc;
  // The payload starts after the six-byte header, so index 38 is its byte 32. Adding one makes the
  // announced size disagree with the real one while the frame's own length stays right, so the
  // failure comes from the block and not from the framing.
  blocIncoherent[6 + 32] = char(blocIncoherent[6 + 32] + 1);  // the block's total size
  const TCas cas[] = {
      {"version 2", EnteteTrameCommIpTest(2, 1, 5), false, {"Version 2 non supportée"}, false},
      {"format 3", EnteteTrameCommIpTest(1, 3, 5), false, {"Format 3 inconnu"}, false},
      {"taille 209715201", EnteteTrameCommIpTest(1, 1, 209715201), false,
       {"Exception (Taille erronée !) pendant le décodége de l'ordre"}, false},
      {"taille -1", EnteteTrameCommIpTest(1, 1, -1), false,
       {"Exception (Taille erronée !) pendant le décodége de l'ordre"}, false},
      {"taille 0", EnteteTrameCommIpTest(1, 1, 0), false,
       {"Exception (Taille erronée !) pendant le décodége de l'ordre"}, false},
      {"battement avec paramètres", TrameCommIpTest(0, "abc"), false,
       {"Heart bit avec paramètres (taille paramètres = 3)"}, true},
      {"CM_DECONNEXION de 15 octets", TrameCommIpTest(CM_DECONNEXION, QByteArray(15, '\0')), false,
       {"Taille erronée (15 hors de [16,16])pour ordre CM_DECONNEXION (0xA0001)"}, true},
      {"id 3", TrameCommIpTest(3, "x"), false, {}, true},
      {"id 5", TrameCommIpTest(5, "x"), false, {"Ordre réseau (0x5) non trouvé"}, true},
      {"données qui ne s'inflent pas", EnteteTrameCommIpTest(1, 1, 4) + "abcd", false, {}, true},
      {"trame chiffrée sur un flux zippé", bloc, false, {}, true},
      {"trame chiffrée d'une autre clé", TrameChiffree(TrameCommIpTest(0x42, "x"), "autre"), true, {}, true},
      {"bloc chiffré incohérent", blocIncoherent, true,
       {"Exception (Échec de l'opération de chiffrement) pendant le décodége de l'ordre"}, false},
      // Refused and reported, never counted: the peer's session is enciphered.
      {"ordre en clair sur un flux chiffré", TrameCommIpTest(0x42, "injecté"), true,
       {"Ordre non chiffré (0x42) refusé sur un flux chiffré"}, true, false},
      {"battement en clair sur un flux chiffré", TrameCommIpTest(0, {}), true, {}, true},
  };
  // Each case gets a new receiver and black-list, so neither reports nor points carry over from
  // the case before.
  for (const TCas& c : cas) {
    TRecepteurCommIpTest r;
    if (c.Chiffre) r.Chiffrer();
    // The following frame is enciphered whenever the stream is. Left in clear, it would be refused
    // itself and SuiteLue would no longer say anything about the first frame.
    r.Recevoir(c.Octets + (c.Chiffre ? TrameChiffree(suivante, cCleCommIpTest) : suivante));
    EXPECT_EQ(r.Communication.Rapports, c.Rapports) << c.Nom;
    const std::vector<TOrdreRecuCommIpTest> attendus =
        c.SuiteLue ? std::vector<TOrdreRecuCommIpTest>{{0x42, "suite"}} : std::vector<TOrdreRecuCommIpTest>{};
    EXPECT_EQ(r.Recus, attendus) << c.Nom;
    // Empty in both outcomes: either the two frames were consumed, or the refusal emptied the
    // buffer.
    EXPECT_TRUE(r.Buffer->EstVide()) << c.Nom;
    // Every report counts against the peer's address in the black-list, but a clear order's.
    EXPECT_EQ(test::PointsEchanges(*r.BlackListe, 10, 1, 2, 3), c.Points ? c.Rapports.size() : 0u) << c.Nom;
    for (const QString& machine : r.Communication.MachinesRapportees) EXPECT_EQ(machine, "poste");
  }
}

// The limit is inclusive: 209715200 bytes (200 MiB) is admitted, while TableDesEchecs refuses
// 209715201. The size is judged from the header alone, and a waiting header is judged again at
// each pass with the limit then in force.
TEST(CommunicationIpReception, TailleMaximaleAdmiseSansRienAllouer) {
  TRecepteurCommIpTest r;
  r.Recevoir(EnteteTrameCommIpTest(1, 1, 209715200));
  EXPECT_TRUE(r.Communication.Rapports.empty());
  EXPECT_EQ(r.Buffer->Size(), 6);  // waits for the data
  // The connection's own limit (a peer without a granted login), then the object's.
  const QString refus = "Exception (Taille erronée !) pendant le décodége de l'ordre";
  // Nothing new is received: the same six waiting bytes are now refused because this call brings a
  // limit of 1 MiB.
  r.Communication.TraiterDonneesRecues(*r.Buffer, AdresseCommIpTest(), r.Reception, 7, "poste", 1 << 20);
  EXPECT_EQ(r.Communication.Rapports, std::vector<QString>{refus});
  // 1048577 bytes is one over the limit of the previous call, yet no report is added: that limit
  // applied to that call only, and the object's own is still larger.
  r.Recevoir(EnteteTrameCommIpTest(1, 1, (1 << 20) + 1));
  EXPECT_EQ(r.Communication.Rapports.size(), 1u);
  r.Communication.SetTailleMaxTrame(1 << 20);
  // An empty reception makes the waiting header meet the lowered object limit, which gives the
  // second refusal.
  r.Recevoir({});
  EXPECT_EQ(r.Communication.Rapports, (std::vector<QString>{refus, refus}));
}

// Three frames arriving cut at any point give the same orders in the same
// order, none before its last byte.
TEST(CommunicationIpReception, FluxDeTroisTramesCoupeEnToutPoint) {
  for (bool chiffre : {false, true}) {
    // The middle order is much longer than its neighbours, and its parameters are a single
    // repeated byte, so a zipped frame stays short enough to try each cut.
    const std::vector<TOrdreRecuCommIpTest> ordres{{0x42, "un"}, {0x42, QByteArray(3000, 'd')}, {0x42, "trois"}};
    QByteArray flux;
    std::vector<qsizetype> fins;
    for (const auto& o : ordres) {
      const QByteArray trame = TrameCommIpTest(o.Id, o.Parametres);
      flux += chiffre ? TrameChiffree(trame, cCleCommIpTest) : trame;
      // The stream offset just after each frame, taken after enciphering since that changes the
      // length.
      fins.push_back(flux.size());
    }
    // Both ends are included: a cut at 0 gives an empty reception then the whole stream, a cut at
    // flux.size() the reverse.
    for (qsizetype coupe = 0; coupe <= flux.size(); ++coupe) {
      TRecepteurCommIpTest r;
      if (chiffre) r.Chiffrer();
      r.Recevoir(flux.left(coupe));
      // Counts the frames that end at or before the cut. Were the ends 30, 80 and 110, a cut at 79
      // would expect one order and a cut at 80 two. The ends increase, so the count is also the
      // length of the expected prefix.
      const auto completes = std::size_t(std::count_if(fins.begin(), fins.end(), [&](qsizetype f) { return f <= coupe; }));
      ASSERT_EQ(r.Recus, std::vector<TOrdreRecuCommIpTest>(ordres.begin(), ordres.begin() + completes)) << coupe;
      r.Recevoir(flux.mid(coupe));
      ASSERT_EQ(r.Recus, ordres) << coupe;
      ASSERT_TRUE(r.Communication.Rapports.empty());
    }
    // Byte by byte.
    TRecepteurCommIpTest r;
    if (chiffre) r.Chiffrer();
    // Here a decoding pass runs after each byte, so header and data are both met at each stage of
    // being incomplete.
    for (char octet : flux) r.Recevoir(QByteArray(1, octet));
    EXPECT_EQ(r.Recus, ordres);
  }
}

TEST(CommunicationIpReception, UnTraitantQuiRepondFauxLaisseLaSuitePourLaProchaineLecture) {
  TRecepteurCommIpTest r;
  r.Reponse = false;
  // Three frames in one reception: the false answer ends the pass after the first, and each
  // following pass takes one more.
  r.Recevoir(TrameCommIpTest(0x42, "a") + TrameCommIpTest(0x42, "b") + TrameCommIpTest(0x42, "c"));
  ASSERT_EQ(r.Recus.size(), 1u);
  r.Recevoir({});
  ASSERT_EQ(r.Recus.size(), 2u);
  r.Reponse = true;
  r.Recevoir({});
  // Exactly three also shows that a frame answered with false is consumed: were it kept, "a" would
  // be dispatched again and the count would go past three.
  EXPECT_EQ(r.Recus.size(), 3u);
  // Inactive, nothing is decoded.
  r.Communication.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  // Recevoir still stores the bytes; it is the decoding that inactivity prevents, hence the buffer
  // that is not empty.
  r.Recevoir(TrameCommIpTest(0x42, "d"));
  EXPECT_EQ(r.Recus.size(), 3u);
  EXPECT_FALSE(r.Buffer->EstVide());
}

TEST(CommunicationIpEmission, PiecesJointesDeLaDerniereALaPremiere) {
  TCommunicationEnregistreuse emetteur;
  std::vector<QByteArray> pieces{"A", "B"};
  emetteur.EnvoyerOrdre({5, TypeGenreEchange::GE_Unique}, 0x42, pieces);
  // The call takes the pieces and leaves the vector empty, so a caller cannot send the same vector
  // twice.
  EXPECT_TRUE(pieces.empty());
  ASSERT_EQ(emetteur.Emissions.size(), 1u);
  EXPECT_EQ(emetteur.Emissions[0].Infos, (TypeInfosEchange{5, TypeGenreEchange::GE_Unique}));
  TRecepteurCommIpTest r;
  r.Recevoir(emetteur.Emissions[0].Trame);
  EXPECT_EQ(r.Recus, (std::vector<TOrdreRecuCommIpTest>{{0x42, "BA"}}));
}

TEST(CommunicationIpEmission, OrdreReseauEtReponse) {
  TCommunicationEnregistreuse emetteur;
  QByteArray ordre = "ordre sérialisé";
  // Measured before the send, which receives ordre itself, so the later check does not depend on
  // what the call leaves in it.
  const qsizetype taille = ordre.size();
  emetteur.EnvoyerOrdreReseau({9, TypeGenreEchange::GE_TousLogues}, "TMonOrdre", 4, 8, ordre);
  emetteur.RepondreOrdreReseau({9, TypeGenreEchange::GE_Unique}, "TReponse", "oui", 3);
  ASSERT_EQ(emetteur.Emissions.size(), 2u);
  std::vector<TOrdreRecuCommIpTest> recus;
  TCommunicationEnregistreuse recepteur;
  // Takes the name and size limits from the order descriptions, so the frames must also pass the
  // real bounds of these two orders, unlike the open bounds of 0x42.
  for (uint32_t id : {CM_ENVOYER_OrdreReseau, CM_REPONDRE_OrdreReseau})
    recepteur.DefinirOrdreReseau(id, QString::fromLatin1(DescriptionOrdre(id)->Nom), DescriptionOrdre(id)->TailleMin,
                                 DescriptionOrdre(id)->TailleMax,
                                 [&](const sockaddr_in&, const TypeInfosEchange&, uint32_t AId,
                                     const uint8_t* AParametre, uint32_t ATaille) {
                                   recus.push_back({AId, QByteArray(reinterpret_cast<const char*>(AParametre),
                                                                    qsizetype(ATaille))});
                                   return true;
                                 });
  recepteur.Activer(true);
  TBufferDynamique* buffer = TBufferDynamique::Create();
  // Both frames are in the buffer before the single decoding pass; the handler answers true, so
  // that pass goes through to the second.
  for (const auto& e : emetteur.Emissions) buffer->Put(e.Trame.constData(), e.Trame.size());
  recepteur.TraiterDonneesRecues(*buffer, AdresseCommIpTest(), {}, 1, {});
  buffer->ReleaseRef();
  ASSERT_EQ(recus.size(), 2u);
  TypeEnteteEnvoyerOrdreReseau entete;
  const auto* octets = reinterpret_cast<const uint8_t*>(recus[0].Parametres.constData());
  ASSERT_EQ(LireEnteteEnvoyerOrdreReseau(octets, uint32_t(recus[0].Parametres.size()), entete),
            TypeLectureEnteteOrdre::LEO_Valide);
  EXPECT_EQ(entete.Nom(), "TMonOrdre");
  EXPECT_EQ(entete.AutorisationsSpeciales, 4);
  EXPECT_EQ(entete.IdentifiantInterlocuteur, 8);
  EXPECT_EQ(entete.InfosEchange, (TypeInfosEchange{9, TypeGenreEchange::GE_TousLogues}));
  // The order's bytes start right after the 277-byte header. The answer's header, checked below,
  // takes 262.
  EXPECT_EQ(recus[0].Parametres.mid(277), "ordre sérialisé");
  EXPECT_EQ(qsizetype(entete.TailleOrdre), taille);
  TypeEnteteRepondreOrdreReseau reponse;
  ASSERT_EQ(LireEnteteRepondreOrdreReseau(reinterpret_cast<const uint8_t*>(recus[1].Parametres.constData()),
                                          uint32_t(recus[1].Parametres.size()), reponse),
            TypeLectureEnteteOrdre::LEO_Valide);
  EXPECT_EQ(reponse.Nom(), "TReponse");
  EXPECT_EQ(recus[1].Parametres.mid(262), "oui");
}

// An answer sent from its block (room for the header in front): the frame
// a copied answer makes, and the block is the sender's again once sent, even
// while the encoder keeps the frame: bytes changed in place make their own
// frame, and the first answer sent again is still its own.
TEST(CommunicationIpEmission, ReponseEnPlaceCommeUneReponseCopiee) {
  // Lays out a block as the in-place call expects it: room for the header, then the answer. The
  // 0xEE filler would show in the frame if part of that room were left unwritten.
  const auto bloc = [](const QByteArray& AReponse) {
    std::vector<uint8_t> octets(sizeof(TypeEnteteRepondreOrdreReseau), 0xEE);  // the header's room, overwritten
    octets.insert(octets.end(), AReponse.begin(), AReponse.end());
    return octets;
  };
  // The reference frame, made by a new communication each time so that nothing kept from an
  // earlier send can influence it.
  const auto copiee = [](const QByteArray& AReponse) {
    TCommunicationEnregistreuse neuve;
    neuve.RepondreOrdreReseau({9, TypeGenreEchange::GE_Unique}, "TReponse", AReponse.constData(),
                              uint32_t(AReponse.size()));
    return neuve.Emissions.at(0).Trame;
  };
  const QByteArray premiere = "première réponse";
  const QByteArray seconde = "seconde réponse!!";
  // With equal lengths the copy below fits the block exactly and the header stays the same, so
  // only the answer's bytes can tell the two frames apart.
  ASSERT_EQ(premiere.size(), seconde.size());
  TCommunicationEnregistreuse emetteur;
  std::vector<uint8_t> octets = bloc(premiere);
  emetteur.RepondreOrdreReseauEnPlace({9, TypeGenreEchange::GE_Unique}, "TReponse", octets.data(),
                                      uint32_t(octets.size()));
  // The same block changed in place, then the first bytes again.
  std::memcpy(octets.data() + sizeof(TypeEnteteRepondreOrdreReseau), seconde.constData(), std::size_t(seconde.size()));
  emetteur.RepondreOrdreReseauEnPlace({9, TypeGenreEchange::GE_Unique}, "TReponse", octets.data(),
                                      uint32_t(octets.size()));
  octets = bloc(premiere);
  emetteur.RepondreOrdreReseauEnPlace({9, TypeGenreEchange::GE_Unique}, "TReponse", octets.data(),
                                      uint32_t(octets.size()));
  ASSERT_EQ(emetteur.Emissions.size(), 3u);
  EXPECT_EQ(emetteur.Emissions[0].Trame, copiee(premiere));
  EXPECT_EQ(emetteur.Emissions[1].Trame, copiee(seconde));
  EXPECT_EQ(emetteur.Emissions[2].Trame, copiee(premiere));
  // No room for the header: nothing is sent.
  emetteur.RepondreOrdreReseauEnPlace({9, TypeGenreEchange::GE_Unique}, "TReponse", octets.data(),
                                      uint32_t(sizeof(TypeEnteteRepondreOrdreReseau) - 1));
  EXPECT_EQ(emetteur.Emissions.size(), 3u);
}

// The handlers' reading of the two headers: a malformed one is reported like
// a size error, another version is ignored without a word.
TEST(CommunicationIpReception, EntetesDOrdreReseauMalFormes) {
  TCommunicationEnregistreuse c;
  const QByteArray valide = EnteteEnvoyerOrdreReseau({}, "TOrdre", 0, 1, 3) + "abc";
  QByteArray autreVersion = valide;
  // The header's first byte is its version.
  autreVersion[0] = 2;
  const QByteArray courte = valide.left(valide.size() - 1);
  // Announces five bytes of answer but carries three.
  const QByteArray reponse = EnteteRepondreOrdreReseau("TRep", 5) + "abc";
  auto octets = [](const QByteArray& A) { return reinterpret_cast<const uint8_t*>(A.constData()); };
  TypeEnteteEnvoyerOrdreReseau entete;
  TypeEnteteRepondreOrdreReseau enteteReponse;
  EXPECT_TRUE(c.LireEnvoyerOrdreReseau(AdresseCommIpTest(), octets(valide), uint32_t(valide.size()), entete));
  EXPECT_FALSE(c.LireEnvoyerOrdreReseau(AdresseCommIpTest(), octets(autreVersion), uint32_t(valide.size()), entete));
  EXPECT_TRUE(c.Rapports.empty());
  EXPECT_FALSE(c.LireEnvoyerOrdreReseau(AdresseCommIpTest(), octets(courte), uint32_t(courte.size()), entete));
  EXPECT_FALSE(c.LireRepondreOrdreReseau(AdresseCommIpTest(), octets(reponse), uint32_t(reponse.size()), enteteReponse));
  // The expected size is the header plus what it announces. The cut order has 277 + 2 = 279 bytes
  // for 277 + 3 = 280; the answer has 262 + 3 = 265 for 262 + 5 = 267. Both bounds are equal
  // because one exact size is acceptable.
  EXPECT_EQ(c.Rapports, (std::vector<QString>{"Taille erronée (279 hors de [280,280])pour ordre 70003 (0x70003)",
                                              "Taille erronée (265 hors de [267,267])pour ordre 70004 (0x70004)"}));
}

TEST(CommunicationIpEmission, FluxZippesEtChiffresDansLesDeuxSens) {
  for (auto genre : {TypeGenreFormatDonnees::GFD_Zippees, TypeGenreFormatDonnees::GFD_Cryptees}) {
    TypeFormatFluxDonnees flux;
    flux.Genre = genre;
    if (genre == TypeGenreFormatDonnees::GFD_Cryptees) flux.Cle = cCleCommIpTest;
    TRecepteurCommIpTest a, b;
    a.Reception = flux;
    b.Reception = flux;
    a.Communication.EnvoyerOrdreRecord({}, 0x42, "de a", 4);
    b.Communication.EnvoyerOrdreRecord({}, 0x42, "de b", 4);
    // Emissions hold the frame before it is fitted to a connection, so EncoderPourFlux must put it
    // in the receiver's format first. Each side uses the same format for both directions.
    b.Recevoir(TCommunicationEnregistreuse::EncoderPourFlux(a.Communication.Emissions.at(0).Trame, flux));
    a.Recevoir(TCommunicationEnregistreuse::EncoderPourFlux(b.Communication.Emissions.at(0).Trame, flux));
    EXPECT_EQ(b.Recus, (std::vector<TOrdreRecuCommIpTest>{{0x42, "de a"}}));
    EXPECT_EQ(a.Recus, (std::vector<TOrdreRecuCommIpTest>{{0x42, "de b"}}));
    EXPECT_TRUE(a.Communication.Rapports.empty() && b.Communication.Rapports.empty());
  }
}

TEST(CommunicationIpEmission, DescripteurDuServeur) {
  TCommunicationEnregistreuse emetteur;
  emetteur.SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
  emetteur.SetGenreApplication(TypeGenreProcess::GP_Serveur);
  // Starts at a value different from the 12 expected, so the check below fails if the callback is
  // not called.
  int32_t identRempli = -1;
  emetteur.OnRemplirInfosHostServeur = [&](TCommunicationIp*, int32_t AIdent, TEnvoiHostServeur& AHost) {
    identRempli = AIdent;
    AHost.FPortTCP = 4242;
    // Set to a kind other than the object's, so that reading PQS_KS back shows the object's value
    // is applied after the callback.
    AHost.FGenreProduit = TypeProduitQuarnSolvane::PQS_ZOL;  // the object's own kinds win
  };
  emetteur.EnvoyerHostServeur({12, TypeGenreEchange::GE_Unique}, TypeVersionHostServeur::VHS_HostServeur);
  EXPECT_EQ(identRempli, 12);
  ASSERT_EQ(emetteur.Emissions.size(), 1u);
  TBufferDynamique* buffer = TBufferDynamique::Create();
  buffer->Put(emetteur.Emissions[0].Trame.constData(), emetteur.Emissions[0].Trame.size());
  TDecodeurTrames decodeur;
  const TypeTrameDecodee lue = decodeur.Decoder(*buffer, {});
  buffer->ReleaseRef();
  ASSERT_EQ(lue.OrdreID, CM_ENVOYER_HOST);
  TEnvoiHostServeur host;
  TypeVersionHostServeur version{};
  ASSERT_TRUE(host.Deserialiser(lue.Parametres, version));
  EXPECT_EQ(version, TypeVersionHostServeur::VHS_HostServeur);
  EXPECT_EQ(host.FPortTCP, 4242);
  EXPECT_EQ(host.FGenreProduit, TypeProduitQuarnSolvane::PQS_KS);
  EXPECT_EQ(host.FGenreProcess, TypeGenreProcess::GP_Serveur);
  // The callback leaves FHost alone, so the sending side fills it.
  EXPECT_FALSE(host.FHost.isEmpty());
}

TEST(CommunicationIpEmission, UneTrameImpossibleNEstPasEnvoyee) {
  TCommunicationEnregistreuse emetteur;
  // 201 x 1048576 = 210763776 bytes, over the 209715200 limit. The pieces share one block through
  // Qt's implicit sharing. The order is dropped without an emission or a report.
  std::vector<QByteArray> pieces(201, QByteArray(1 << 20, 'x'));  // 201 MiB announced, 1 MiB held
  emetteur.EnvoyerOrdre({}, 0x42, pieces);
  EXPECT_TRUE(emetteur.Emissions.empty());
  EXPECT_TRUE(emetteur.Rapports.empty());
}

TEST(CommunicationIpActivation, CycleEtAnnonceDeLaDeconnexion) {
  TCommunicationEnregistreuse c;
  std::vector<QString> evenements;
  bool accepter = false;
  // The activation request can veto: while accepter is false, Activer returns false and
  // SurActivation is not called.
  c.SurRequeteActivation = [&](TCommunicationIp*) { evenements.push_back("requête"); return accepter; };
  c.SurActivation = [&](TCommunicationIp*) { evenements.push_back("activée"); };
  c.SurDesactivation = [&](TCommunicationIp*) { evenements.push_back("désactivée"); };
  EXPECT_FALSE(c.Activer(false));
  accepter = true;
  EXPECT_TRUE(c.Activer(false));
  EXPECT_TRUE(c.Activer(false));  // already active: nothing asked
  // The first "requête" is the refused attempt, the next two entries the accepted one; the third
  // call adds nothing.
  EXPECT_EQ(evenements, (std::vector<QString>{"requête", "requête", "activée"}));
  EXPECT_TRUE(c.Desactiver(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true));
  EXPECT_FALSE(c.Actif());
  ASSERT_EQ(c.Emissions.size(), 1u);
  EXPECT_EQ(c.Emissions[0].Infos, (TypeInfosEchange{0, TypeGenreEchange::GE_TousConnectes}));
  // The announcement: CM_DECONNEXION, cause 4, 7 zero bytes, date 0.
  TBufferDynamique* buffer = TBufferDynamique::Create();
  buffer->Put(c.Emissions[0].Trame.constData(), c.Emissions[0].Trame.size());
  TDecodeurTrames decodeur;
  const TypeTrameDecodee annonce = decodeur.Decoder(*buffer, {});
  buffer->ReleaseRef();
  EXPECT_EQ(annonce.OrdreID, CM_DECONNEXION);
  // 1 + 7 + 8 = 16 bytes, the one size CM_DECONNEXION admits. The length is given explicitly
  // because the literal contains zero bytes, at which QByteArray would otherwise stop.
  EXPECT_EQ(annonce.Parametres, QByteArray("\x04\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
  EXPECT_EQ(c.StrOrdreReseau(CM_DECONNEXION), "CM_DECONNEXION");
  EXPECT_EQ(c.StrOrdreReseau(5), "5");
  EXPECT_EQ(evenements.back(), "désactivée");
  // A second deactivation succeeds but announces nothing more: the emission count stays at one.
  EXPECT_TRUE(c.Desactiver(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true));  // inactive: true
  EXPECT_EQ(c.Emissions.size(), 1u);
}

TEST(CommunicationIp, ProduitsCompatiblesEtProtocole) {
  TCommunicationEnregistreuse c;
  c.SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
  // Bit 2 of the mask admits PQS_ZOL. The object's own product and PQS_NONASSIGNE are accepted as
  // well, without being added here.
  c.SetProduitsCompatibles(1u << 2);
  EXPECT_TRUE(c.EstProduitCompatible(TypeProduitQuarnSolvane::PQS_NONASSIGNE));
  EXPECT_TRUE(c.EstProduitCompatible(TypeProduitQuarnSolvane::PQS_KS));
  EXPECT_TRUE(c.EstProduitCompatible(TypeProduitQuarnSolvane::PQS_ZOL));
  EXPECT_FALSE(c.EstProduitCompatible(TypeProduitQuarnSolvane::PQS_VELMARA));
  c.SetProduitsCompatibles(0xFFFF);
  // The mask 0xFFFF covers products 0 to 15, so 16 is refused even with those sixteen bits set.
  EXPECT_FALSE(c.EstProduitCompatible(TypeProduitQuarnSolvane(16)));
  // UDP is what a new communication reports before SetProtocole. The addresses, port and
  // application kind below are likewise the initial values, as nothing here sets them.
  EXPECT_EQ(c.NomProtocole(), "UDP");
  c.SetProtocole(TypeDefinitionProtocole::TCP);
  EXPECT_EQ(c.NomProtocole(), "TCP");
  EXPECT_EQ(c.AdresseLocal(), "0.0.0.0");
  EXPECT_EQ(c.AdresseDistant(), "127.0.0.1");
  EXPECT_EQ(c.PortLocal(), "0");
  EXPECT_EQ(c.GenreApplication(), TypeGenreProcess::GP_Client);
}

}  // namespace
}  // namespace ks
