#include "messaging/miseajour/TypesSvcMaj.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "core/application/InformationApplication.h"
#include "core/objects/Exception.h"
#include "core/testing/ApplicationTest.h"

namespace ks {
namespace {

using O = TypeOptionSvcMaj;

TEST(TypesSvcMaj, LesReglagesParDefautDependentDuMode) {
  EXPECT_EQ(ParamClientSvcMajParDefaut(TypeModeClientSvcMaj::mcmServeurOuLanceur),
            (TypeParamClientSvcMaj{{O::osmMajAutomatique, O::osmMajHeureFixe}, 60, true}));
  EXPECT_EQ(ParamClientSvcMajParDefaut(TypeModeClientSvcMaj::mcmModeMaj),
            (TypeParamClientSvcMaj{{O::osmMajAutomatique}, 0, true}));
  EXPECT_EQ(ParamClientSvcMajParDefaut(TypeModeClientSvcMaj::mcmConfigurationSysteme), TypeParamClientSvcMaj{});
  // One byte, bits 0 to 2.
  static_assert(sizeof(TypeOptionsSvcMaj) == 1);
  EXPECT_EQ(*(TypeOptionsSvcMaj{O::osmMajAutomatique, O::osmDerniereVersion}.Octets()), 0b101);
}

TEST(TypesSvcMaj, LElementSEcritEtSeRelit) {
  TDocumentXml document;
  TNoeudXml element = document.CreerElementDocument(QString::fromUtf16(cElementParamClientSvcMaj));
  EcrireParamClientSvcMaj(element, {{O::osmMajAutomatique, O::osmMajHeureFixe}, 60, true});
  EXPECT_EQ(document.EnOctets(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TypeParamClientSvcMajV1 "
                                 "MajAutomatique=\"-1\" MajHeureFixe=\"-1\" MajDerniereVersion=\"0\" HeureMaj=\"60\" "
                                 "MajDemarrage=\"-1\"/>\n");
  TypeParamClientSvcMaj lu;
  LireParamClientSvcMaj(element, lu);
  EXPECT_EQ(lu, (TypeParamClientSvcMaj{{O::osmMajAutomatique, O::osmMajHeureFixe}, 60, true}));
}

TEST(TypesSvcMaj, LesValeursLuesSuiventLesReglesDesBooleensEtDesEntiers) {
  const struct {
    const char* Automatique;
    const char* Heure;
    const char* Demarrage;
    bool AutomatiqueLu;
    int32_t HeureLue;
    bool DemarrageLu;
    const char* Erreur;  // nullptr: read
  } cas[] = {
      {"True", "0", "False", true, 0, false, nullptr},
      {"true", "1439", "FALSE", true, 1439, false, nullptr},
      {"5", "-30", "0", true, -30, false, nullptr},
      {"0", "60", "-1", false, 60, true, nullptr},
      {"oui", "60", "0", false, 0, false, "'oui' n'est pas une valeur booléenne"},
      {"", "60", "0", false, 0, false, "'' n'est pas une valeur booléenne"},
      {"-1", "1:00", "0", false, 0, false, "'1:00' n'est pas une valeur entière correcte"},
      {"-1", "0x3C", "0", false, 0, false, "'0x3C' n'est pas une valeur entière correcte"},
      {"-1", "60", "1.5", false, 0, false, "'1.5' n'est pas une valeur booléenne"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.Automatique, c.Heure, c.Demarrage).toStdString());
    TDocumentXml document;
    TNoeudXml element = document.CreerElementDocument(QString::fromUtf16(cElementParamClientSvcMaj));
    element.SetAttribut("MajAutomatique", c.Automatique);
    element.SetAttribut("MajHeureFixe", "0");
    element.SetAttribut("MajDerniereVersion", "0");
    element.SetAttribut("HeureMaj", c.Heure);
    element.SetAttribut("MajDemarrage", c.Demarrage);
    TypeParamClientSvcMaj lu{{O::osmDerniereVersion}, 7, true};
    const TypeParamClientSvcMaj avant = lu;
    if (c.Erreur) {
      try {
        LireParamClientSvcMaj(element, lu);
        ADD_FAILURE() << "read";
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), c.Erreur);
      }
      EXPECT_EQ(lu, avant) << "left as it was";
      continue;
    }
    LireParamClientSvcMaj(element, lu);
    EXPECT_EQ(lu.Options.Contient(O::osmMajAutomatique), c.AutomatiqueLu);
    EXPECT_FALSE(lu.Options.Contient(O::osmDerniereVersion));
    EXPECT_EQ(lu.HeureMaj, c.HeureLue);
    EXPECT_EQ(lu.MajDemarrage, c.DemarrageLu);
  }
}

TEST(TypesSvcMaj, LesOptionsEffectivesSuiventLaMiseAJourAutomatique) {
  EXPECT_EQ(OptionsEffectivesSvcMaj({{O::osmMajHeureFixe, O::osmDerniereVersion}, 120, true}),
            TypeOptionsEffectivesSvcMaj{});
  EXPECT_EQ(OptionsEffectivesSvcMaj({{O::osmMajAutomatique, O::osmMajHeureFixe}, 120, false}),
            (TypeOptionsEffectivesSvcMaj{{O::osmMajAutomatique, O::osmMajHeureFixe}, 120}));
}

TEST(TypesSvcMaj, LesCodesDuServiceParProduitEtParGenre) {
  EXPECT_EQ(CodeProduitSvcMaj(uint8_t(TypeProduitQuarnSolvane::PQS_KS)), "KAL");
  EXPECT_EQ(CodeProduitSvcMaj(0x80 | uint8_t(TypeProduitQuarnSolvane::PQS_KS)), "KAL") << "low seven bits";
  EXPECT_EQ(CodeProduitSvcMaj(0), "");
  EXPECT_EQ(CodeProduitSvcMaj(7), "");
  EXPECT_EQ(CodeProduitSvcMaj(100), "");
  const std::pair<TypeGenreApplicationQuarn, const char*> genres[] = {
      {TypeGenreApplicationQuarn::GAQ_Monoposte, "monoposte"},
      {TypeGenreApplicationQuarn::GAQ_Client, "client"},
      {TypeGenreApplicationQuarn::GAQ_ServeurDonnees, "serveur"},
      {TypeGenreApplicationQuarn::GAQ_Relais, "relais"},
      {TypeGenreApplicationQuarn::GAQ_ServeurHttp, "net"},
      {TypeGenreApplicationQuarn::GAQ_ServiceWeb, "serviceweb"},
      {TypeGenreApplicationQuarn::GAQ_AdminServeurDonnees, ""},
      {TypeGenreApplicationQuarn::GAQ_AdminServiceWeb, ""},
      {TypeGenreApplicationQuarn::GAQ_Ardelle, ""},
  };
  for (const auto& [genre, code] : genres) EXPECT_EQ(CodeComposantSvcMaj(uint8_t(genre)), code) << code;
  EXPECT_EQ(CodeComposantSvcMaj(5), "controleur");
  EXPECT_EQ(CodeComposantSvcMaj(0x82), "serveur");
}

TEST(TypesSvcMaj, LIdentiteDuProcessus) {
  Ptr<IInformationApplication> information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 2});
  {
    test::TLigneDeCommandeTest ligne({"/opt/ks/KsServeur", "-Serveur", "{0A1B}", "-svc", "mot avec blanc"});
    const TypeInfoMajSvcMaj info = IdentiteSvcMaj(information.get());
    EXPECT_EQ(info.IdProcessus, uint32_t(::getpid()));
    EXPECT_EQ(info.NomProduit, "KAL");
    EXPECT_EQ(info.NomComposant, "serveur");
    EXPECT_EQ(info.PaysDistrib, information->CodeLangue());
    EXPECT_EQ(info.NomCommercial, information->NomComplet());
    EXPECT_EQ(info.LigneDeCommande, "/opt/ks/KsServeur -Serveur {0A1B} -svc \"mot avec blanc\"");
    EXPECT_EQ(info.NomServiceNT, "ksserveur@{0A1B}");
    EXPECT_EQ(info.Version, (TypeVersion{13, 0, 2}));
    EXPECT_TRUE(info.OptionsMaj.EstVide());
    EXPECT_FALSE(info.NomExecutable.isEmpty());
  }
  test::TLigneDeCommandeTest ligne({"/opt/ks/KsServeur", "-Serveur", "{0A1B}"});
  EXPECT_EQ(IdentiteSvcMaj(information.get()).NomServiceNT, "") << "not a service";
}

TEST(TypesSvcMaj, LaMarqueDeRelance) {
  qputenv("RelanceParSvcMaj", "1");
  EXPECT_TRUE(EstRelanceParSvcMaj());
  EffacerRelanceParSvcMaj();
  EXPECT_FALSE(EstRelanceParSvcMaj());
  EXPECT_TRUE(qEnvironmentVariableIsSet("RelanceParSvcMaj")) << "set to the empty text";
  qunsetenv("RelanceParSvcMaj");
  EXPECT_FALSE(EstRelanceParSvcMaj());
}

}  // namespace
}  // namespace ks
