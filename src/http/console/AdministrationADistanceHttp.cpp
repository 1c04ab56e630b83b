#include "http/console/AdministrationADistanceHttp.h"

#include <cstring>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/Exception.h"
#include "core/options/OptionsLibrairies.h"
#include "core/system/Stream.h"
#include "http/server/EchangeConnexionHttp.h"
#include "http/server/SessionsConsoleHttp.h"
#include "http/traduction/GestionnaireTraductionHttp.h"
#include "http/webfiles/DeclarationFichiersHttp.h"

namespace ks {

KS_CHAINE_RESSOURCE(AdministrationADistanceHttp, NomBaseRefuse,
                    "Nom de fichier refusé : une base .kal, .sauv ou .zip est attendue")

namespace {

const QLatin1String cCrLf("\r\n");

// "&", the double quote, "<" and ">" as their entities.
QString EncoderHtml(const QString& ATexte) {
  QString texte = ATexte;
  texte.replace(u'&', QLatin1String("&amp;"));
  texte.replace(u'"', QLatin1String("&quot;"));
  texte.replace(u'<', QLatin1String("&lt;"));
  texte.replace(u'>', QLatin1String("&gt;"));
  return texte;
}

}  // namespace

TTraitementRequeteAdministrationADistance::TTraitementRequeteAdministrationADistance(
    const QString& ATitre, uint8_t AGenreEspace, TDeclarationFichiersHttp* ADeclarationFichiers,
    TGestionnaireTraductionHttp* AGestionnaireTraductions)
    : FTitre(ATitre),
      FGenreEspace(AGenreEspace),
      FDeclarationFichiers(ADeclarationFichiers),
      FGestionnaireTraductions(AGestionnaireTraductions) {}

void TTraitementRequeteAdministrationADistance::ComposerReponse(IConnexionHttp* aConnexion) {
  aConnexion->SetContenuReponse(ComposerPage(FGenreEspace, aConnexion->GetParametre(QStringLiteral("profil"))));
}

QString TTraitementRequeteAdministrationADistance::ComposerPage(uint8_t AGenreEspace, const QString& AProfil) {
  QString page = TGenerationPageHtml::GetDoctype(TypeDoctypeHttp::XHTML_10_Transitionnal);
  page += QLatin1String("<html lang=\"fr\" xmlns=\"http://www.w3.org/1999/xhtml\"> <head>") + cCrLf;
  page += QLatin1String(" <title>") + FTitre + QLatin1String("</title>") + cCrLf;
  page += QLatin1String("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />") + cCrLf;
  page += QLatin1String("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">") + cCrLf;
  if (FDeclarationFichiers) page += FDeclarationFichiers->ComposeCssEtScriptDEspace(AGenreEspace, 0);
  if (FGestionnaireTraductions)
    page += TGenerationPageHtml::GetDeclarationFichierJs(AGenreEspace, FGestionnaireTraductions->GetCRC32(AGenreEspace),
                                                         QStringLiteral("traductions.js"));
  TypeParametresStartHtml parametres;
  parametres.Clear();
  if (OptionsLibrairies.debug) parametres.Add(QStringLiteral("modeOptimise"), true, QStringLiteral("OptionsLib.debug"));
  if (!AProfil.isEmpty())
    parametres.Add(QStringLiteral("profilConnexion"), EncoderHtml(AProfil), QStringLiteral("aProfilConnexion"));
  if (OptionsLibrairies.debug) page += parametres.GetCommentaireParametres();
  page += QLatin1String(" </head>") + cCrLf;
  page += QLatin1String(" <body scroll=\"no\" style=\"overflow:hidden\" onload=\"new Main().start(") +
          parametres.GetParametres() + QLatin1String(");\">") + cCrLf;
  page += QLatin1String(
              "   <div id=\"bloquer\" class=\"BloquerInterface NePasImprimer\" style=\"display:none;\"><table "
              "class=\"Table\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td></td></tr></table></div>") +
          cCrLf;
  page += QLatin1String("   <div id=\"div\" style=\"height : 100%;\"></div>") + cCrLf;
  page += QLatin1String(" </body>") + cCrLf;
  page += QLatin1String("</html>") + cCrLf;
  return page;
}

TTraitementRequeteUploadBase::TTraitementRequeteUploadBase(TSessionsConsoleHttp* ASessions) : FSessions(ASessions) {
  SetTailleMaxContentLength(cTailleMaxUpload);
}

bool TTraitementRequeteUploadBase::VerifierPost(IConnexionHttp* aConnexion) {
  // A whole base in the body: never traced.
  aConnexion->GetSuivi().ContenuSensible = true;
  return TTraitementRequeteHttp::VerifierPost(aConnexion) && (!FSessions || FSessions->Exiger(aConnexion));
}

bool TTraitementRequeteUploadBase::Verifier(IConnexionHttp* aConnexion) {
  return TTraitementRequeteHttp::Verifier(aConnexion) && (!FSessions || FSessions->Exiger(aConnexion));
}

QString TTraitementRequeteUploadBase::NomBaseTelechargee(const QString& ANom) {
  QString nom = ANom;
  nom.replace(u'\\', u'/');
  nom = nom.section(u'/', -1).trimmed();
  if (nom.isEmpty() || nom.startsWith(u'.') || nom.contains(QChar(0))) return {};
  for (const char* extension : {".kal", ".sauv", ".zip"})
    if (nom.endsWith(QLatin1String(extension), Qt::CaseInsensitive) && nom.size() > qsizetype(std::strlen(extension)))
      return nom;
  return {};
}

void TTraitementRequeteUploadBase::ComposerReponse(IConnexionHttp* aConnexion) {
  aConnexion->GetSuivi().ContenuSensible = true;
  QString nom = aConnexion->GetParametre(QStringLiteral("NomFichier"));
  QString nomNavigateur;
  const std::unique_ptr<TMemoryStream> flux = aConnexion->GetParametreFlux(QStringLiteral("fichier"), nomNavigateur);
  if (nom.isEmpty()) nom = nomNavigateur;
  try {
    const QString nomBase = NomBaseTelechargee(nom);
    if (nomBase.isEmpty()) throw Exception(AdministrationADistanceHttp_RS_NomBaseRefuse());
    const Ptr<IAuxSWGestionFichierBase> delegue =
        TSingletonDictionnaireExtensions::GetParTypeInfo<IAuxSWGestionFichierBase>();
    flux->SetPosition(0);
    QString chemin;
    delegue->TelechargerBase(nomBase, flux.get(), chemin);
    aConnexion->SetContenuReponse(QLatin1String("1|") + chemin);
  } catch (const Exception& e) {
    aConnexion->SetContenuReponse(QLatin1String("0|") + e.Message());
  }
}

KS_CLASSE_DEFINIE(TTraitementRequeteAdministrationADistance)
KS_CLASSE_DEFINIE(TTraitementRequeteUploadBase)

}  // namespace ks
