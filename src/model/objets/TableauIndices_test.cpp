/*
 * Exercises the array and the stream dictionary from the public side: ordering, growth, round
 * trips through a binary formatter, refused reads and creation by name. The round trips write into
 * a test bench, switch it to reading with Relire and read into another container. The refusal
 * cases give the container an entry beforehand, so that a partial read would show.
 */
#include "model/objets/TableauIndices.h"

#include <gtest/gtest.h>

#include "core/objects/MetaInfo.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "model/objets/FluxSerialisable.h"

namespace ks {
namespace {

// Copies the used entries only, so arrays of different capacity compare equal when their content
// does.
std::vector<uint32_t> Entrees(const TTableauIndices& ATableau) {
  std::vector<uint32_t> entrees;
  for (int32_t i = 0; i < ATableau.Nombre(); ++i) entrees.push_back(ATableau.GetElement0(i));
  return entrees;
}

TEST(TableauIndices, InsertionTrieeRechercheEtDoublons) {
  Ptr<TTableauIndices> tableau = Nouveau<TTableauIndices>();
  EXPECT_TRUE(tableau->AjouterTrie(5));
  EXPECT_TRUE(tableau->AjouterTrie(2));
  EXPECT_TRUE(tableau->AjouterTrie(9));
  EXPECT_FALSE(tableau->AjouterTrie(2));
  EXPECT_EQ(Entrees(*tableau), (std::vector<uint32_t>{2, 5, 9}));

  // Unsigned order: 0xFFFFFFFF goes last, the insertion positions are 1-based.
  EXPECT_TRUE(tableau->AjouterTrie(0xFFFFFFFFu));
  int32_t position = 0;
  EXPECT_TRUE(tableau->Rechercher(9, position));
  EXPECT_EQ(position, 3);
  // 6 falls between 5 and 9, so the miss reports the place of 9, where 6 would go in.
  EXPECT_FALSE(tableau->Rechercher(6, position));
  EXPECT_EQ(position, 3);
  EXPECT_FALSE(tableau->Rechercher(1, position));
  EXPECT_EQ(position, 1);
  EXPECT_FALSE(tableau->Rechercher(0xFFFFFFFEu, position));
  EXPECT_EQ(position, 4);

  Ptr<TTableauIndices> doublons = Nouveau<TTableauIndices>();
  // The 1 is fourth, and the second 7 and second 3 are the ones dropped, which leaves 7, 3, 1
  // unsorted.
  for (uint32_t v : {7u, 3u, 7u, 1u, 3u}) doublons->Ajouter(v);
  EXPECT_TRUE(doublons->Contient(1, position));
  EXPECT_EQ(position, 4);
  doublons->SupprimerDoublons();
  EXPECT_EQ(Entrees(*doublons), (std::vector<uint32_t>{7, 3, 1}));
}

// Growth by whole Delta steps, for appends and for a concatenation.
TEST(TableauIndices, CroissanceParDelta) {
  TTableauIndices tableau(4, false);
  // Four entries fill the first step; the fifth adds another, so 8.
  for (uint32_t v = 0; v < 5; ++v) tableau.Ajouter(v);
  EXPECT_EQ(tableau.Capacite(), 8);
  TTableauIndices autre(4, false);
  for (uint32_t v = 0; v < 10; ++v) autre.Ajouter(100 + v);
  // 5 + 10 = 15 entries need 7 more than the 8 slots: two steps of 4, so 16.
  tableau.Concatener(autre);
  EXPECT_EQ(tableau.Nombre(), 15);
  EXPECT_EQ(tableau.Capacite(), 16);
  EXPECT_EQ(tableau.GetElement0(14), 109u);
  // Source and target are the same block, which must grow from 16 to 32 on the way; the last
  // entry, at 14, is found again at 15 + 14 = 29.
  tableau.Concatener(tableau);
  EXPECT_EQ(tableau.Nombre(), 30);
  EXPECT_EQ(tableau.GetElement0(29), 109u);
  TTableauIndices vide(4, false);
  vide.Concatener(autre);
  EXPECT_EQ(Entrees(vide), Entrees(autre));
  vide.Vider();
  EXPECT_EQ(vide.Capacite(), 0);
  EXPECT_EQ(vide.Nombre(), 0);
}

// Read back: the capacity is the count rounded up to the Delta.
TEST(TableauIndices, ReluAvecSaCapacite) {
  // Pairs of count and expected capacity: 17 needs a second step of 16, 16 fills one exactly, 0
  // takes none.
  for (const auto& [nombre, capacite] : {std::pair{17, 32}, {16, 16}, {0, 0}}) {
    Ptr<TTableauIndices> tableau = Nouveau<TTableauIndices>();
    for (int32_t i = 0; i < nombre; ++i) tableau->Ajouter(uint32_t(i * 3));
    test::Banc<TBinaryFormatter> banc;
    tableau->Serialiser(banc.formateur, TFSTout::Class());
    banc.Relire();
    Ptr<TTableauIndices> relu = Nouveau<TTableauIndices>();
    relu->Deserialiser(banc.formateur, TFSTout::Class());
    EXPECT_EQ(relu->Capacite(), capacite) << nombre;
    EXPECT_EQ(Entrees(*relu), Entrees(*tableau)) << nombre;
  }
  Ptr<TTableauIndices> un = Nouveau<TTableauIndices>();
  un->Ajouter(0x01020304u);
  EXPECT_EQ(test::OctetsEcrits(*un).toHex(' ').toUpper(), QByteArray("01 00 00 00 04 03 02 01"));
}

// A count past the bytes left, or negative, is refused before anything is
// allocated, and the container keeps what it held.
TEST(TableauIndices, LecturesRefuseesNeChangentRien) {
  // In turn: a count of 2147483647 with one entry behind it, a count of -1, and a count of 2 that
  // needs 8 bytes where 4 remain.
  for (const char* hexa : {"FF FF FF 7F 01 00 00 00", "FF FF FF FF", "02 00 00 00 01 00 00 00"}) {
    test::Banc<TBinaryFormatter> banc;
    banc.ChargerHexa(hexa);
    Ptr<TTableauIndices> tableau = Nouveau<TTableauIndices>();
    tableau->Ajouter(42);
    EXPECT_THROW(tableau->Deserialiser(banc.formateur, TFSTout::Class()), EReadError) << hexa;
    EXPECT_EQ(Entrees(*tableau), std::vector<uint32_t>{42}) << hexa;
  }
  // The first is refused on its count. The second passes that test, as 13 bytes remain for the 12
  // one entry needs, and fails on the stream length after the name.
  for (const char* hexa : {"FF FF FF 7F 00 00 00 00 00 00 00 00", "01 00 00 00 01 00 00 00 61 FF FF FF FF FF FF FF 7F"}) {
    test::Banc<TBinaryFormatter> banc;
    banc.ChargerHexa(hexa);
    Ptr<TDictionnaireFlux> dictionnaire = Nouveau<TDictionnaireFlux>();
    dictionnaire->Ajouter(QStringLiteral("a"), Nouveau<TFluxSerialisable>());
    EXPECT_THROW(dictionnaire->Deserialiser(banc.formateur, TFSTout::Class()), EReadError) << hexa;
    EXPECT_EQ(dictionnaire->Nombre(), 1) << hexa;
  }
}

TEST(DictionnaireFlux, ReluAvecLesMemesNomsEtContenusAuDebut) {
  Ptr<TDictionnaireFlux> dictionnaire = Nouveau<TDictionnaireFlux>();
  for (const auto& [nom, contenu] : {std::pair{"photo.jpg", "\xFF\xD8\x00\x01"}, {"note é.txt", "bonjour"}}) {
    Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
    flux->Flux().Write(contenu, int32_t(qstrlen(contenu) + 1));
    dictionnaire->Ajouter(QString::fromUtf8(nom), flux);
  }
  EXPECT_EQ(dictionnaire->Flux(QStringLiteral("absent")), nullptr);
  test::Banc<TBinaryFormatter> banc;
  dictionnaire->Serialiser(banc.formateur, TFSTout::Class());
  banc.Relire();
  Ptr<TDictionnaireFlux> relu = Nouveau<TDictionnaireFlux>();
  // Must be gone afterwards: the read replaces the map and does not merge into it.
  relu->Ajouter(QStringLiteral("ancien"), Nouveau<TFluxSerialisable>());
  relu->Deserialiser(banc.formateur, TFSTout::Class());
  ASSERT_EQ(relu->Cles(), dictionnaire->Cles());
  for (const QString& cle : relu->Cles()) {
    EXPECT_EQ(relu->Flux(cle)->Flux().Contenu(), dictionnaire->Flux(cle)->Flux().Contenu()) << qPrintable(cle);
    // Writing left the source streams at their end, but the dictionary does not store the
    // position.
    EXPECT_EQ(relu->Flux(cle)->Flux().Position(), 0) << qPrintable(cle);
  }
  EXPECT_EQ(relu->Flux(QStringLiteral("ancien")), nullptr);
}

TEST(DictionnaireFlux, ClassesInstanciablesParLeurNom) {
  for (const char* nom : {"TTABLEAUINDICES", "TDICTIONNAIREFLUX"}) {
    Ptr<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfoParNom(QString::fromLatin1(nom));
    ASSERT_TRUE(meta) << nom;
    Ptr<IInstanciateur> instanciateur = Supports<IInstanciateur>(meta);
    ASSERT_TRUE(instanciateur) << nom;
    TObject* objet = instanciateur->Instancier();
    EXPECT_EQ(objet->ClassName().toUpper(), QString::fromLatin1(nom));
    if (auto* tableau = dynamic_cast<TTableauIndices*>(objet)) EXPECT_EQ(tableau->Delta(), 16);
    // Instancier returns a plain pointer, so the test frees the object itself.
    LibererObjet(objet);
  }
}

}  // namespace
}  // namespace ks
