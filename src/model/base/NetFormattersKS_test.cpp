/*
 * Checks the two database formatter classes at the level of bytes: what each class answers about
 * itself, then whole files read and written through CoteFichierBase. The expected files are cut
 * from the reference file of FichierBaseOr, with only the parts that differ spelled out, so a
 * change of its layout moves the offsets used here. The tests that write files run under a fixture
 * that registers a data server's application information.
 */
#include "model/base/NetFormattersKS.h"

#include <gtest/gtest.h>

#include "core/application/DictionnaireExtensions.h"
#include "database/testing/FichierNetBaseEssai.h"

namespace ks {
namespace netformattersks_test {
using essai::CoteFichierBase;

// A server of product 4 writes.
class NetFormattersKSServeur : public ::testing::Test {
 protected:
  // The registration goes into a dictionary shared by the whole process, so TearDown must remove
  // it or later tests would run with it.
  void SetUp() override {
    Ptr<IInformationApplication> information(Nouveau<TInformationApplicationProvisoire>(
        TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{6, 0}));
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
  }
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID); }
};

}  // namespace netformattersks_test

using essai::LireTout;
using netformattersks_test::NetFormattersKSServeur;
using essai::CoteFichierBase;

TEST(NetFormattersKS, ReponsesDeClasse) {
  const struct {
    const TNetDatabaseFormatterClass* classe;
    uint16_t signature;
    TypeEncodageFormateur encodage;
  } cas[] = {
      {&TSupFormatterKalMonoFichier::Class(), 2120, TypeEncodageFormateur::UTF8},
      {&TNetDataBaseFormatterKS7::Class(), 3342, TypeEncodageFormateur::ANSI},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.classe->ClassNameAscii());
    EXPECT_EQ(c.classe->SignatureFichier(), c.signature);
    // The number behind PQS_KS, written out so that a change of the enumeration's value shows
    // here.
    EXPECT_EQ(c.classe->ProduitFormatter(), 4);
    EXPECT_EQ(c.classe->EncodageFichier(), c.encodage);
    EXPECT_TRUE(c.classe->AvecEnteteNetBase());
    // No formatter is given: the signature alone is enough for these classes. One number further,
    // 2121 or 3343, is already refused.
    EXPECT_TRUE(c.classe->ReconnaitFichier(c.signature, ".kal", nullptr));
    EXPECT_FALSE(c.classe->ReconnaitFichier(uint16_t(c.signature + 1), ".kal", nullptr));
    EXPECT_FALSE(c.classe->ReconnaitFichier(341, ".kal", nullptr));
  }
}

TEST_F(NetFormattersKSServeur, UnFichierAnsiSeRelitPuisSEcritEn2120EtUtf8) {
  const QByteArray or_ = essai::FichierBaseOr();
  // A text is its length on four bytes, then its characters: 0x11 is 17, the length of
  // "TNetXiSallesRejeu".
  const QByteArray classe = QByteArray::fromHex("11 00 00 00") + "TNetXiSallesRejeu";
  // Written by hand: "SALLÉES" and "Bé" one byte per character.
  const QByteArray ansi = QByteArray::fromHex("0E 0D 01 04") + or_.mid(4, 100) +
                          QByteArray::fromHex("04 00 00 00 44 41 54 41 07 00 00 00 53 41 4C 4C C9 45 53") + classe +
                          QByteArray::fromHex(
                              "2B 00 00 00 02 00 00 00 02 00 00 00"
                              "41 72 54 69 01 00 00 00 01 00 00 00 41 0A 00 00 00"
                              "41 72 54 69 02 00 00 00 02 00 00 00 42 E9 14 00 00 00") +
                          or_.mid(191);
  // The same in UTF-8: "É" and "é" two bytes each.
  const QByteArray utf8 = QByteArray::fromHex("48 08 01 04") + or_.mid(4, 100) +
                          QByteArray::fromHex("04 00 00 00 44 41 54 41 08 00 00 00 53 41 4C 4C C3 89 45 53") + classe +
                          QByteArray::fromHex("2C 00 00 00") + or_.mid(147, 44) + or_.mid(191);

  CoteFichierBase cote(QStringLiteral("SALLÉES"), QStringLiteral("AMPHIS"));
  cote.Charger(ansi);
  EXPECT_EQ(LireTout(cote, TNetDataBaseFormatterKS7::Class()), QStringList());
  // Number, name and value of each row: 0A and 14 in the bytes above are 10 and 20.
  EXPECT_EQ(CoteFichierBase::Noms(cote.base->Salles), QStringList({"1:A:10", "2:Bé:20"}));
  EXPECT_EQ(CoteFichierBase::Noms(cote.base->Amphis), QStringList({"1:C:300"}));

  cote.Ecrire(TSupFormatterKalMonoFichier::Class());
  // Compared as hexadecimal text, so that a failure prints bytes one can read.
  EXPECT_EQ(cote.Octets().toHex(' ').toUpper(), utf8.toHex(' ').toUpper());

  // A second, fresh side, so that rows left from the ANSI reading can't make this pass.
  CoteFichierBase relu(QStringLiteral("SALLÉES"), QStringLiteral("AMPHIS"));
  relu.Charger(utf8);
  EXPECT_EQ(LireTout(relu, TSupFormatterKalMonoFichier::Class()), QStringList());
  EXPECT_EQ(CoteFichierBase::Noms(relu.base->Salles), QStringList({"1:A:10", "2:Bé:20"}));
}

TEST_F(NetFormattersKSServeur, LEcrivainPlanningEcritLeFichierOrAvecSaSignature) {
  CoteFichierBase cote;
  cote.Ajouter(cote.base->Salles, QStringLiteral("A"), 10);
  cote.Ajouter(cote.base->Salles, QStringLiteral("Bé"), 20);
  cote.Ajouter(cote.base->Amphis, QStringLiteral("C"), 300);
  cote.netbase->Flags = 2;
  cote.Ecrire(TSupFormatterKalMonoFichier::Class());
  // The reference file with its first two bytes replaced by 48 08, that is 0x0848 or 2120: from
  // the third byte on, nothing may differ.
  EXPECT_EQ(cote.Octets().toHex(' ').toUpper(),
            (QByteArray::fromHex("48 08") + essai::FichierBaseOr().mid(2)).toHex(' ').toUpper());
}

}  // namespace ks
