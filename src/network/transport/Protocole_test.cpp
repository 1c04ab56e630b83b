/*
 * Exercises the order table, the dispatch of an order to its handler, and the byte form of the
 * parameter records. The table tests each build a fresh table, declare rows directly or from the
 * suite's descriptions, then read them back by id. The dispatch test runs one row through handlers
 * that return or throw, and checks what becomes of the parameter block. The record tests compare
 * written bytes with literal hex, then read short, overlong and empty blocks back, so a change of
 * layout shows up here.
 */
#include "network/transport/Protocole.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/objects/Exception.h"

namespace ks {
namespace {

TEST(TableOrdres, LesBornesSontRameneesA200Mio) {
  const auto table = std::make_unique<TXiOrdreReseau>();
  table->DefinirOrdreReseau(0x42, "CM_ESSAI", 0xFFFFFFFF, 0xFFFFFFFF, nullptr);
  // One byte over the ceiling is the smallest excess: the upper bound comes back as 209715200,
  // while the lower bound of 3 is kept as given.
  table->DefinirOrdreReseau(0x43, "CM_AUTRE", 3, 209715201, nullptr);
  TypeOrdreReseau ordre;
  ASSERT_TRUE(table->TrouverOrdreReseau(0x42, ordre));
  EXPECT_EQ(ordre.TailleMin, 209715200u);
  EXPECT_EQ(ordre.TailleMax, 209715200u);
  ASSERT_TRUE(table->TrouverOrdreReseau(0x43, ordre));
  EXPECT_EQ(ordre.TailleMin, 3u);
  EXPECT_EQ(ordre.TailleMax, 209715200u);
  EXPECT_TRUE(TailleOrdreAdmise(ordre, 209715200));
  EXPECT_FALSE(TailleOrdreAdmise(ordre, 209715201));
  EXPECT_FALSE(TailleOrdreAdmise(ordre, 2));
  EXPECT_FALSE(table->TrouverOrdreReseau(0x44, ordre));
}

TEST(TableOrdres, NomsEtIdentifiantsNonDeclares) {
  const auto table = std::make_unique<TXiOrdreReseau>();
  // Declared out of order: the table keeps them sorted by id.
  for (uint32_t id : {CM_ENVOYER_IDENT_CONNEXION, CM_DECONNEXION, CM_DEMANDER_PRESENCE, CM_ENVOYER_HOST})
    DefinirOrdreDuProtocole(*table, id, nullptr);
  EXPECT_EQ(table->Count(), 4);
  EXPECT_EQ(table->StrOrdreReseau(0xA0001), "CM_DECONNEXION");
  EXPECT_EQ(table->StrOrdreReseau(0x110002), "CM_ENVOYER_IDENT_CONNEXION");
  // Undeclared ids fall back to bare hexadecimal, without prefix or padding; 5 and 3 read the same
  // in decimal, so 0xABCDEF is the case that proves the base and the upper case.
  EXPECT_EQ(table->StrOrdreReseau(5), "5");
  EXPECT_EQ(table->StrOrdreReseau(3), "3");
  EXPECT_EQ(table->StrOrdreReseau(0xABCDEF), "ABCDEF");
  EXPECT_EQ(table->Ordre(CM_ENVOYER_HOST)->TailleMax, 102400u);
}

TEST(TableOrdres, UneSecondeDeclarationDuMemeIdEstRefusee) {
  const auto table = std::make_unique<TXiOrdreReseau>();
  int appels = 0;
  // The comma expression counts the call, then answers true; the count later proves that the first
  // handler survived the refused declaration.
  table->DefinirOrdreReseau(7, "PREMIER", 0, 4, [&](auto&&...) { return ++appels, true; });
  EXPECT_THROW(table->DefinirOrdreReseau(7, "SECOND", 0, 8, nullptr), EListError);
  EXPECT_EQ(table->Count(), 1);
  // Fetched after the second declaration, since a row pointer is only valid until the next one.
  const TypeOrdreReseau* ordre = table->Ordre(7);
  ASSERT_TRUE(ordre);
  EXPECT_EQ(ordre->Nom, "PREMIER");
  EXPECT_EQ(ordre->TailleMax, 4u);
  QByteArray rien;
  EXPECT_TRUE(AppelerTraitementOrdre(*ordre, sockaddr_in{}, TypeInfosEchange{}, rien, 7));
  EXPECT_EQ(appels, 1);
}

TEST(TableOrdres, TaillesDesOrdresDuProtocole) {
  const auto table = std::make_unique<TXiOrdreReseau>();
  // The whole suite is declared first, because the loop below dereferences the row of each case
  // without a nil check.
  for (const TypeDescriptionOrdre& d : OrdresDuProtocole) DefinirOrdreDuProtocole(*table, d.OrdreID, nullptr);
  struct Cas {
    uint32_t Id;
    uint32_t Taille;
    bool Admise;
  } const cas[] = {
      {CM_REPONDRE_TRAITEMENT_LONG, 0, false}, {CM_REPONDRE_TRAITEMENT_LONG, 1, true},
      {CM_REPONDRE_TRAITEMENT_LONG, 2, false}, {CM_ENVOYER_OrdreReseau, 276, false},
      {CM_ENVOYER_OrdreReseau, 209715200, true}, {CM_ENVOYER_OrdreReseau, 209715201, false},
      {CM_DEMANDER_IDENT_CONNEXION, 4, true}, {CM_DEMANDER_IDENT_CONNEXION, 21, false},
      {CM_DEBUT_REQUETE, 0, true}, {CM_SIGNALER_PRESENCE, 1, false},
  };
  for (const Cas& c : cas) EXPECT_EQ(TailleOrdreAdmise(*table->Ordre(c.Id), c.Taille), c.Admise) << c.Id << " " << c.Taille;
  // Id 3 has no entry in OrdresDuProtocole, so it stays unknown even with the full suite declared.
  EXPECT_EQ(table->Ordre(3), nullptr);
}

TEST(AppelOrdre, ResultatsEtParametresLiberesDansTousLesCas) {
  struct Cas {
    const char* Nom;
    TypeTraitementOrdre Traitement;
    bool Resultat;
    bool Propage;
  };
  const uint8_t* vu = nullptr;
  uint32_t tailleVue = 99;
  const TypeTraitementOrdre enregistre = [&](const sockaddr_in&, const TypeInfosEchange& i, uint32_t id,
                                             const uint8_t* p, uint32_t t) {
    vu = p;
    tailleVue = t;
    // True only if the ident and the id arrive unchanged, so the "vrai" case also checks that they
    // are forwarded.
    return i.IdentConnexion == 12 && id == 0x42;
  };
  // The throwing lambdas spell out their bool result: with no return statement it would be deduced
  // as void, which the handler type does not accept.
  const Cas cas[] = {
      {"sans traitement", nullptr, false, false},
      {"vrai", enregistre, true, false},
      {"Exception", [](auto&&...) -> bool { throw Exception("échec"); }, false, false},
      {"EListError", [](auto&&...) -> bool { throw EListError("échec"); }, false, false},
      {"autre classe", [](auto&&...) -> bool { throw std::runtime_error("x"); }, false, true},
  };
  for (const Cas& c : cas) {
    TypeOrdreReseau ordre;
    ordre.OrdreID = 0x42;
    ordre.TraitementOrdre = c.Traitement;
    // Made anew for each case, as the call releases it; it starts non-null, so a null array
    // afterwards shows the release, even when the exception propagates.
    QByteArray parametres("abc");
    const TypeInfosEchange infos{12, TypeGenreEchange::GE_Unique};
    if (c.Propage) {
      EXPECT_THROW(AppelerTraitementOrdre(ordre, sockaddr_in{}, infos, parametres, 0x42), std::runtime_error);
    } else {
      EXPECT_EQ(AppelerTraitementOrdre(ordre, sockaddr_in{}, infos, parametres, 0x42), c.Resultat) << c.Nom;
    }
    EXPECT_TRUE(parametres.isNull()) << c.Nom;
  }
  // An empty block reaches the handler as nil and 0.
  TypeOrdreReseau ordre;
  ordre.TraitementOrdre = enregistre;
  QByteArray vide;
  AppelerTraitementOrdre(ordre, sockaddr_in{}, TypeInfosEchange{}, vide, 0x42);
  // The "vrai" case left a non-null address and a size of 3 here, so nil and 0 can only come from
  // this last call. That old address is never dereferenced, its bytes being released.
  EXPECT_EQ(vu, nullptr);
  EXPECT_EQ(tailleVue, 0u);
}

TEST(ParametresOrdres, OctetsDesEnregistrements) {
  TypeParamDemanderPresence presence;
  presence.GenreProcess = 3;
  presence.LongueurNomApplication = 2;
  presence.NomApplication[0] = 'K';
  presence.NomApplication[1] = 'S';
  EXPECT_EQ(OctetsParametres(presence).toHex(), "0302" "4b53" "0000000000000000");

  TypeParamDeconnexion deconnexion;
  deconnexion.Cause = TypeModeDeconnexionApplicatif(2);
  deconnexion.FinBlacklistage = 1.5;
  // The cause is byte 0, the reserve bytes 1 to 7, and the double starts at byte 8: 1.5 is
  // 0x3FF8000000000000, stored lowest byte first.
  EXPECT_EQ(OctetsParametres(deconnexion).toHex(), "02" "00000000000000" "000000000000f83f");

  TypeParamTraitementLong traitement;
  traitement.aActiver = 1;
  traitement.SetInfos("Ab");
  const QByteArray octets = OctetsParametres(traitement);
  ASSERT_EQ(octets.size(), 403);
  // One byte of state, the length 2 on 16 bits, then two UTF-16 units make 7 bytes; the other 396
  // of the 403 must be zero.
  EXPECT_EQ(octets.left(7).toHex(), "01" "0200" "41006200");
  EXPECT_EQ(octets.mid(7), QByteArray(396, '\0'));
  EXPECT_EQ(traitement.Infos(), "Ab");

  EXPECT_EQ(OctetsParametres(TypeParamRequete{-2}).toHex(), "feffffff");
  EXPECT_EQ(OctetsParametres(TypeParamReponseTraitementLong{1}).toHex(), "01");

  TypeParamDemanderIdentConnexion demande;
  demande.aIdentLocal = 0x01020304;
  demande.AdresseRelayee.sin_family = AF_INET;
  demande.AdresseRelayee.sin_port = htons(8080);
  demande.AdresseRelayee.sin_addr.s_addr = htonl(0x7F000001);
  // Byte orders mix here: the ident is little-endian, but port 8080 (0x1F90) and the address are
  // already in network order inside sockaddr_in.
  EXPECT_EQ(OctetsParametres(demande).toHex(), "04030201" "0200" "1f90" "7f000001" "0000000000000000");
  EXPECT_EQ(OctetsParametres(demande, 4).toHex(), "04030201");

  const TypeParamEnvoyerIdentConnexion idents{1, 2, 3, -1};
  EXPECT_EQ(OctetsParametres(idents).toHex(), "01000000" "02000000" "03000000" "ffffffff");
}

TEST(ParametresOrdres, LectureDesFormesCourtes) {
  const QByteArray huit = QByteArray::fromHex("0700000009000000");
  // Preset to 5 so that the last two fields, which the 8-byte block does not reach, are seen to be
  // zeroed rather than left alone.
  TypeParamEnvoyerIdentConnexion idents{5, 5, 5, 5};
  ASSERT_TRUE(LireParametres(reinterpret_cast<const uint8_t*>(huit.constData()), 8, idents));
  EXPECT_EQ(idents.IdentLocal, 7);
  EXPECT_EQ(idents.IdentFinal, 9);
  EXPECT_EQ(idents.IdentServeurDonnees, 0);
  EXPECT_EQ(idents.IdentControleur, 0);
  const QByteArray trop(17, '\x01');
  EXPECT_FALSE(LireParametres(reinterpret_cast<const uint8_t*>(trop.constData()), 17, idents));
  // The earlier 7 is gone and no 0x01 byte was copied: the record is cleared before the length is
  // refused.
  EXPECT_EQ(idents.IdentLocal, 0);
  TypeParamRequete requete{4};
  // A nil block is accepted with size 0 because nothing is copied; the record still goes from 4 to
  // 0.
  ASSERT_TRUE(LireParametres(nullptr, 0, requete));
  EXPECT_EQ(requete.aIdentEmetteur, 0);
}

}  // namespace
}  // namespace ks
