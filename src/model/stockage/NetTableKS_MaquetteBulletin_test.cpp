// The stored report-card and transcript templates: the bytes of each
// current and older layout (written by hand from the field tables) read
// through the descriptors and written back, the options of older report
// cards, the default templates a base receives, the SQL declarations and
// values (the option sets as their bit images).
#include "model/stockage/NetTableKS_MaquetteBulletin.h"

#include <gtest/gtest.h>

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_MaquetteBulletin.h"
#include "model/interfaces/ServiceKS_MaquetteReleve.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace maquette_bulletin_stockee_test {

using essai::AjouterBrutEssai;
using essai::EcrireBlocEssai;
using essai::HexaEssai;
using essai::LireBlocEssai;
using essai::PremierNumeroEssai;

// A base at a data version, both template tables empty, letterhead 5 (the
// main one) and signature 6; with the templates' services.
struct TStandMaquettes : essai::TStandStockage {
  Ptr<essai::TServiceMaquetteBulletinEssai> Bulletins;
  Ptr<essai::TServiceMaquetteReleveEssai> Releves;
  uint32_t Entete5 = 0, Signature6 = 0;

  explicit TStandMaquettes(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    b.XiMaquetteBulletin()->Vider();
    b.XiMaquetteReleve()->Vider();
    Entete5 = AjouterBrutEssai(b.XiEntete(), 5, [](TypeEntete& r) { r.Libelle = QStringLiteral("E"); });
    b.XiEntete()->SetNumeroEntetePrincipal(Entete5);
    Signature6 = AjouterBrutEssai(b.XiSignature(), 6, [](TypeSignature& r) { r.Libelle = QStringLiteral("S"); });
    Bulletins = Nouveau<essai::TServiceMaquetteBulletinEssai>(b.XiMaquetteBulletin());
    Releves = Nouveau<essai::TServiceMaquetteReleveEssai>(b.XiMaquetteReleve());
    essai::InstallerServiceEssai<IServiceMaquetteBulletin>(Proxies, Bulletins.get());
    essai::InstallerServiceEssai<IServiceMaquetteReleve>(Proxies, Releves.get());
  }
  TBaseXiKS& B() const { return *Base.Base; }
  TypeMaquetteBulletin Bulletin() const {
    return B().XiMaquetteBulletin()->Lire(PremierNumeroEssai(B().XiMaquetteBulletin()));
  }
};

const QString cUneLigneNTMBT = QStringLiteral("07000000 01000000 41725469 ");

// Report card 7 of the current layout: "B", the default, titled "T", the
// letterhead typed in (1), no typed header, letterhead 5; student options
// {photo, repeating} (20), recipient {name, address, envelope} (13), no
// mention, heading "A", services and averages 0x1868, no correction
// labels, all services and sub-services, unexcused absences (2), both
// appraisal options (3), no signatory, no signature.
const char* const cBulletinNTMBT =
    "07000000 01000000 42 01 01000000 54 01000000 00000000 05000000 14 0D 00 00000000 01000000 41 68180000 "
    "00000000 00000000 FF FF 02 03 00 00000000 00000000";
// Transcript 7: "R", the default, no title, the letterhead of the
// parameters (0), letterhead 5, student {birth date, class size} (65),
// recipient {name, address} (5), assessment comments and coefficients
// (48), all services, unexcused absences, a signatory "S" with signature 6.
const char* const cReleveNTMBT =
    "07000000 01000000 52 01 00000000 00000000 00000000 05000000 41 05 00 00000000 30 FF FF 02 01 01000000 53 "
    "06000000";

// --- current layouts: the bytes, read and written back -------------------------------------

TEST(NetTableKS_MaquetteBulletin, OctetsLusEtRecrits) {
  for (const auto& [table, octets] :
       {std::pair{"MAQUETTEBULLETIN", cBulletinNTMBT}, {"MAQUETTERELEVE", cReleveNTMBT}}) {
    SCOPED_TRACE(table);
    TStandMaquettes s({12, 0, 1, 0});
    const QString bloc = cUneLigneNTMBT + QString::fromLatin1(octets);
    EXPECT_EQ(LireBlocEssai(s, table, bloc), "");
    EXPECT_EQ(EcrireBlocEssai(s, table), HexaEssai(bloc));
  }
  TStandMaquettes s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "MAQUETTEBULLETIN", cUneLigneNTMBT + cBulletinNTMBT), "");
  const TypeMaquetteBulletin r = s.Bulletin();
  EXPECT_EQ(r.OptionEnteteEtablissement, TypeOptionEnteteEtablissementPourReleveEtBulletin::TOEERB_EnteteSaisi);
  EXPECT_EQ(r.NumeroEntete, s.Entete5);
  EXPECT_TRUE(r.OptionsAffichageEleve.Contient(TypeOptionsAffichageElevePourReleveEtBulletin::TOAERB_AfficherPhoto));
  EXPECT_TRUE(r.OptionsAffichageServiceEtMoyenne.Contient(
      TypeOptionsServiceEtMoyennePourBulletin::TOSMB_AfficherAppreciations));
}

// Only the low byte of a stored letterhead choice counts; it is written back as the ordinal.
TEST(NetTableKS_MaquetteBulletin, ChoixDEnteteParSonOctetBas) {
  TStandMaquettes s({12, 0, 1, 0});
  QString bloc = cUneLigneNTMBT + QString::fromLatin1(cReleveNTMBT);
  bloc.replace(QStringLiteral("52 01 00000000 00000000"), QStringLiteral("52 01 00000000 01FF0000"));
  ASSERT_EQ(LireBlocEssai(s, "MAQUETTERELEVE", bloc), "");
  const TypeMaquetteReleve r = s.B().XiMaquetteReleve()->Lire(PremierNumeroEssai(s.B().XiMaquetteReleve()));
  EXPECT_EQ(r.OptionEnteteEtablissement, TypeOptionEnteteEtablissementPourReleveEtBulletin::TOEERB_EnteteSaisi);
  EXPECT_TRUE(EcrireBlocEssai(s, "MAQUETTERELEVE").contains(QStringLiteral("0000000001000000000000000500000041")));
}

// An unknown letterhead or signature reads as none with an error; the row is kept.
TEST(NetTableKS_MaquetteBulletin, ReferencesInconnues) {
  TStandMaquettes s({12, 0, 1, 0});
  QString bloc = cUneLigneNTMBT + QString::fromLatin1(cReleveNTMBT);
  bloc.replace(QStringLiteral("01000000 53 06000000"), QStringLiteral("01000000 53 63000000"));
  EXPECT_TRUE(LireBlocEssai(s, "MAQUETTERELEVE", bloc).contains(QStringLiteral("IDENT = 99")));
  EXPECT_EQ(s.B().XiMaquetteReleve()->NombreArticles(), 1);
  EXPECT_EQ(s.B().XiMaquetteReleve()->Lire(PremierNumeroEssai(s.B().XiMaquetteReleve())).NumeroSignature, 0u);
}

// --- older report cards -------------------------------------------------------------------

// Report card 7 below 12.0.0: the fields up to the heading, the older 2-byte
// services set holding only the coefficients (bit 1), then the services,
// school life and signatory. Below 11.0.2 the heading is missing.
TEST(NetTableKS_MaquetteBulletin, OptionsDesAnciensBulletins) {
  using N = TypeOptionsServiceEtMoyennePourBulletin;
  const char* debut = "07000000 01000000 42 00 00000000 00000000 00000000 05000000 01 05 00 00000000 ";
  const char* fin = "0200 FF 7F 02 00 00000000 00000000";
  {
    TStandMaquettes s({11, 5, 0, 0});
    EXPECT_EQ(s.Descripteur("MAQUETTEBULLETIN")->ClassName(), "TNetMaquetteBulletinAvant12_0_0");
    ASSERT_EQ(LireBlocEssai(s, "MAQUETTEBULLETIN", cUneLigneNTMBT + debut + "01000000 41 " + fin), "");
    const TypeMaquetteBulletin r = s.Bulletin();
    EXPECT_EQ(r.LibelleAppreciation, QStringLiteral("A"));
    EXPECT_EQ(TMethodesEnsembleServiceEtMoyennePourBulletin::EnsembleVersCardinal(r.OptionsAffichageServiceEtMoyenne),
              0xE002u);  // modules, services, sub-services and kinds' coefficients
    EXPECT_FALSE(r.OptionsAffichageServiceEtMoyenne.Contient(N::TOSMB_AfficherAppreciations));
    EXPECT_EQ(TMethodesEnsembleAppreciationPourBulletin::EnsembleVersCardinal(r.OptionsAffichageAppreciation), 3u);
    EXPECT_EQ(
        TMethodesEnsembleQuelsServicesPourReleveEtBulletin::EnsembleVersCardinal(r.OptionsAffichageQuelsSousServices),
        0x7Fu);
    EXPECT_TRUE(r.LibelleCorrection.isEmpty() && r.LibelleMoyenneCorrigee.isEmpty());
    EXPECT_EQ(r.NumeroEntete, s.Entete5);
  }
  {
    TStandMaquettes s({11, 0, 1, 0});
    EXPECT_EQ(s.Descripteur("MAQUETTEBULLETIN")->ClassName(), "TNetMaquetteBulletinAvant11_0_2");
    ASSERT_EQ(LireBlocEssai(s, "MAQUETTEBULLETIN", cUneLigneNTMBT + debut + fin), "");
    const TypeMaquetteBulletin r = s.Bulletin();
    EXPECT_EQ(r.LibelleAppreciation, QString::fromUtf8("Appréciations"));
    EXPECT_EQ(TMethodesEnsembleServiceEtMoyennePourBulletin::EnsembleVersCardinal(r.OptionsAffichageServiceEtMoyenne),
              0xF002u);  // and the appraisals
    EXPECT_EQ(TMethodesEnsembleAppreciationPourBulletin::EnsembleVersCardinal(r.OptionsAffichageAppreciation), 3u);
  }
  {
    // Other older options keep their ordinals and gain no coefficients.
    TStandMaquettes s({11, 5, 0, 0});
    ASSERT_EQ(LireBlocEssai(s, "MAQUETTEBULLETIN",
                            cUneLigneNTMBT + debut + "00000000 " + "0918 FF FF 02 00 00000000 00000000"),
              "");
    EXPECT_EQ(TMethodesEnsembleServiceEtMoyennePourBulletin::EnsembleVersCardinal(
                  s.Bulletin().OptionsAffichageServiceEtMoyenne),
              0x1809u);
  }
  TStandMaquettes courant({12, 0, 0, 0});
  EXPECT_EQ(courant.Descripteur("MAQUETTEBULLETIN")->ClassName(), "TNetMaquetteBulletin");
  TStandMaquettes avant({10, 5, 0, 0});
  EXPECT_EQ(avant.Descripteur("MAQUETTEBULLETIN"), nullptr);
}

// --- default templates --------------------------------------------------------------------

// A table without a default template gets "Standard", made the default; a
// table with one gets nothing; a refused creation leaves the table as it was.
TEST(NetTableKS_MaquetteBulletin, MaquettesParDefaut) {
  TStandMaquettes s({12, 0, 1, 0});
  AjouterBrutEssai(s.B().XiMaquetteBulletin(), 3, [&](TypeMaquetteBulletin& r) {
    r.Libelle = QStringLiteral("Autre");
    r.NumeroEntete = s.Entete5;
  });
  s.B().CreerArticlesInitiaux(&TXiMaquetteBulletin::Class(), true);
  s.B().CreerArticlesInitiaux(&TXiMaquetteReleve::Class(), true);
  TXiMaquetteBulletin* bulletins = s.B().XiMaquetteBulletin();
  ASSERT_EQ(bulletins->NombreArticles(), 2);
  const uint32_t standard = bulletins->NumeroMaquetteParDefaut();
  ASSERT_NE(standard, 0u);
  EXPECT_EQ(bulletins->Libelle(standard), QStringLiteral("Standard"));
  EXPECT_EQ(s.Bulletins->Appels, (QStringList{"Creer Standard", QStringLiteral("Defaut %1").arg(standard)}));
  ASSERT_EQ(s.B().XiMaquetteReleve()->NombreArticles(), 1);
  EXPECT_NE(s.B().XiMaquetteReleve()->NumeroMaquetteParDefaut(), 0u);
  // A second run finds the defaults.
  s.B().CreerArticlesInitiaux(&TXiMaquetteBulletin::Class(), false);
  EXPECT_EQ(bulletins->NombreArticles(), 2);
  EXPECT_EQ(s.Bulletins->Appels.size(), 2);

  TStandMaquettes refuse({12, 0, 1, 0});
  refuse.Releves->Refuses << QStringLiteral("Standard");
  refuse.B().CreerArticlesInitiaux(&TXiMaquetteReleve::Class(), false);
  EXPECT_EQ(refuse.B().XiMaquetteReleve()->NombreArticles(), 0);
  EXPECT_EQ(refuse.Releves->Appels, QStringList{"Creer Standard"});
}

// --- SQL ------------------------------------------------------------------------------------

TEST(NetTableKS_MaquetteBulletin, DeclarationsSQL) {
  TStandMaquettes s({12, 0, 1, 0});
  EXPECT_EQ(
      essai::DeclarationTableSQLEssai(s.Descripteur("MAQUETTEBULLETIN"), {"TXiEntete", "TXiSignature"}),
      "TABLE KAL_MAQUETTEBULLETIN\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (255) NOT NULL\n"
      "ESTPARDEFAUT VARCHAR (3)\nTITRE VARCHAR (255)\nOPTIONENTETEETAB INTEGER\nNOMENTETE VARCHAR (255)\n"
      "IDENTENTETE INTEGER\nOptionsEleve INTEGER\nOptionsDestinataire INTEGER\n"
      "OptionsMentionParticuliere INTEGER\nLIBELLEMENTION VARCHAR (255)\nLIBELLEAPPRECIATION VARCHAR (255)\n"
      "OptionsServiceEtMoyenne INTEGER\nLIBELLECorrection VARCHAR (255)\nLIBELLEMoyenneCorrigee VARCHAR (255)\n"
      "OptionsQuelsServices INTEGER\nOptionsQuelsSousServices INTEGER\nOptionsVieScolaire INTEGER\n"
      "OptionsAppreciation INTEGER\nAVECSIGNATAIRE VARCHAR (3)\nNOMSIGNATAIRE VARCHAR (255)\n"
      "IDENTSIGNATURE INTEGER\nPK PK_KAL_MAQUETTEBULLETIN (IDENT)\nINDEX IX_KAL_MAQUETTEBULLETIN UNIQUE (LIBELLE)\n"
      "FK FK_MBULLETINENTETE (IDENTENTETE) T_Entete\nFK FK_MBULLETINSIGNATURE (IDENTSIGNATURE) T_Signature");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("MAQUETTERELEVE"), {"TXiEntete", "TXiSignature"}),
            "TABLE KAL_MAQUETTERELEVE\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (255) NOT NULL\n"
            "ESTPARDEFAUT VARCHAR (3)\nTITRE VARCHAR (255)\nOPTIONENTETEETAB INTEGER\nNOMENTETE VARCHAR (255)\n"
            "IDENTENTETE INTEGER\nOptionsEleve INTEGER\nOptionsDestinataire INTEGER\n"
            "OptionsMentionParticuliere INTEGER\nLIBELLEMENTION VARCHAR (255)\nOptionsAffichageDevoirs INTEGER\n"
            "OptionsQuelsServices INTEGER\nOptionsQuelsSousServices INTEGER\nOptionsVieScolaire INTEGER\n"
            "AVECSIGNATAIRE VARCHAR (3)\nNOMSIGNATAIRE VARCHAR (255)\nIDENTSIGNATURE INTEGER\n"
            "PK PK_KAL_MAQUETTERELEVE (IDENT)\nINDEX IX_KAL_MAQUETTERELEVE UNIQUE (LIBELLE)\n"
            "FK FK_MRELEVEENTETE (IDENTENTETE) T_Entete\nFK FK_MRELEVESIGNATURE (IDENTSIGNATURE) T_Signature");
}

// The option sets export their bit images.
TEST(NetTableKS_MaquetteBulletin, ValeursSQL) {
  TStandMaquettes s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "MAQUETTEBULLETIN", cUneLigneNTMBT + cBulletinNTMBT), "");
  ASSERT_EQ(LireBlocEssai(s, "MAQUETTERELEVE", cUneLigneNTMBT + cReleveNTMBT), "");
  EXPECT_EQ(
      essai::LignesSQL(s.Descripteur("MAQUETTEBULLETIN")),
      QStringList{"7, 'B', 'oui', 'T', 1, '', 5, 20, 13, 0, '', 'A', 6248, '', '', 255, 255, 2, 3, 'non', '', NULL"});
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("MAQUETTERELEVE")),
            QStringList{"7, 'R', 'oui', '', 0, '', 5, 65, 5, 0, '', 48, 255, 255, 2, 'oui', 'S', 6"});
}

// A new base's "Standard" templates: the main letterhead, the usual options.
TEST(NetTableKS_MaquetteBulletin, ValeursSQLDesMaquettesStandard) {
  TStandMaquettes s({12, 0, 1, 0});
  s.B().CreerArticlesInitiaux(&TXiMaquetteBulletin::Class(), false);
  s.B().CreerArticlesInitiaux(&TXiMaquetteReleve::Class(), false);
  const QStringList bulletins = essai::LignesSQL(s.Descripteur("MAQUETTEBULLETIN"));
  ASSERT_EQ(bulletins.size(), 1);
  EXPECT_TRUE(bulletins[0].startsWith(
      QString::fromUtf8("1, 'Standard', 'oui', 'Bulletin du <<Période>>', 0, 'QUARN SOLVANE', 5, 65, 13, 0, ''")))
      << bulletins[0].toStdString();
  EXPECT_TRUE(bulletins[0].contains(QStringLiteral(", 6248, ")));
  EXPECT_TRUE(bulletins[0].endsWith(QString::fromUtf8(", 255, 255, 2, 3, 'non', 'Le chef d''établissement', NULL")));
  const QStringList releves = essai::LignesSQL(s.Descripteur("MAQUETTERELEVE"));
  ASSERT_EQ(releves.size(), 1);
  EXPECT_EQ(releves[0],
            QString::fromUtf8("1, 'Standard', 'oui', 'Relevé du <<Période>>', 0, 'QUARN SOLVANE', 5, 65, 5, 0, "
                              "'', 48, 255, 255, 2, 'non', 'Le chef d''établissement', NULL"));
}

}  // namespace maquette_bulletin_stockee_test
}  // namespace ks
