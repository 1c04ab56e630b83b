/*
 * Runs the web administration console: its page, the upload of a base, and the server with its
 * journals, routes, compressors and SOAP services. Construire fills the journals, the router and
 * the compressors; Start then reads the settings, builds the server on top of them and opens it on
 * the loopback address. The router owns the request handlers, which work with plain pointers to
 * objects the console keeps. The SOAP handler is the exception: it moves into the router in Start
 * and comes back in Stop, so that the console can be started again.
 */
#include "http/console/AdministrationADistanceHttp.h"

#include <cstring>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/LigneDeCommande.h"
#include "core/objects/Exception.h"
#include "core/options/OptionsLibrairies.h"
#include "core/system/Stream.h"
#include "http/journals/ConsultationJournalHttp.h"
#include "http/journals/JournauxHttp.h"
#include "http/journals/ListeJournauxHttp.h"
#include "http/server/CompresseursHttp.h"
#include "http/server/EchangeConnexionHttp.h"
#include "http/server/EvenementsHttp.h"
#include "http/server/ReglagesServeurHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/server/SessionsConsoleHttp.h"
#include "http/soap/InvocateurSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/soap/TraitementRequeteSoap.h"
#include "http/traduction/GestionnaireTraductionHttp.h"
#include "http/traduction/TraitementRequeteFichierTraduction.h"
#include "http/webfiles/DeclarationFichiersHttp.h"
#include "http/webfiles/TraitementsFichiersHttp.h"

namespace ks {

KS_CHAINE_RESSOURCE(AdministrationADistanceHttp, NomBaseRefuse,
                    "Nom de fichier refusé : une base .kal, .sauv ou .zip est attendue")
KS_CHAINE_RESSOURCE(AdministrationADistanceHttp, ConsoleArretee, "La console d'administration s'est arretée.")

namespace {

const QLatin1String cCrLf("\r\n");

// "&", the double quote, "<" and ">" as their entities.
QString EncoderHtml(const QString& ATexte) {
  QString texte = ATexte;
  // The ampersand goes first: replaced later, it would also hit the entities just written, and a
  // double quote would end up as "&amp;quot;" instead of "&quot;".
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

// Builds the page as one string. The body holds little more than an empty "div" element; the
// content comes from the script object that onload starts with the parameters gathered here. The
// style sheets, scripts and translations are declared in the head, before that call runs.
QString TTraitementRequeteAdministrationADistance::ComposerPage(uint8_t AGenreEspace, const QString& AProfil) {
  QString page = TGenerationPageHtml::GetDoctype(TypeDoctypeHttp::XHTML_10_Transitionnal);
  page += QLatin1String("<html lang=\"fr\" xmlns=\"http://www.w3.org/1999/xhtml\"> <head>") + cCrLf;
  page += QLatin1String(" <title>") + FTitre + QLatin1String("</title>") + cCrLf;
  page += QLatin1String("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />") + cCrLf;
  page += QLatin1String("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">") + cCrLf;
  // Both sources are optional: a null pointer leaves its declarations out of the page.
  if (FDeclarationFichiers) page += FDeclarationFichiers->ComposeCssEtScriptDEspace(AGenreEspace, 0);
  if (FGestionnaireTraductions)
    page += TGenerationPageHtml::GetDeclarationFichierJs(AGenreEspace, FGestionnaireTraductions->GetCRC32(AGenreEspace),
                                                         QStringLiteral("traductions.js"));
  TypeParametresStartHtml parametres;
  parametres.Clear();
  if (OptionsLibrairies.debug) parametres.Add(QStringLiteral("modeOptimise"), true, QStringLiteral("OptionsLib.debug"));
  // The profile comes from the request and ends up inside the onload attribute, which is delimited
  // by double quotes. Encoded, a profile such as a"b is written a&quot;b and does not close the
  // attribute early. An empty profile adds no parameter at all.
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

// The general checks run first and the session is asked for only when they pass. Without a session
// manager (null FSessions) the general checks decide alone. Verifier follows the same rule.
bool TTraitementRequeteUploadBase::VerifierPost(IConnexionHttp* aConnexion) {
  // A whole base in the body: never traced.
  aConnexion->GetSuivi().ContenuSensible = true;
  return TTraitementRequeteHttp::VerifierPost(aConnexion) && (!FSessions || FSessions->Exiger(aConnexion));
}

bool TTraitementRequeteUploadBase::Verifier(IConnexionHttp* aConnexion) {
  return TTraitementRequeteHttp::Verifier(aConnexion) && (!FSessions || FSessions->Exiger(aConnexion));
}

// Reduces the name sent by the browser to a bare file name, or to an empty string when it is
// refused. Backslashes become slashes first, so that a Windows path is cut as well:
// "C:\Bases\essai.KAL" gives "essai.KAL", accepted whatever the case of its extension.
// "essai.kal.txt" is refused because only the end of the name counts, and so are names that begin
// with a dot or hold a null character.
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

// Answers in one line of text that starts with its outcome: "1|" and the path given by the
// delegate, or "0|" and the error message. The caller has to read this prefix, since a refused
// name or a failed upload is reported in the content and not by an exception leaving the method.
void TTraitementRequeteUploadBase::ComposerReponse(IConnexionHttp* aConnexion) {
  aConnexion->GetSuivi().ContenuSensible = true;
  QString nom = aConnexion->GetParametre(QStringLiteral("NomFichier"));
  QString nomNavigateur;
  const std::unique_ptr<TMemoryStream> flux = aConnexion->GetParametreFlux(QStringLiteral("fichier"), nomNavigateur);
  // The explicit NomFichier parameter wins; the name sent along with the file serves only when it
  // is empty.
  if (nom.isEmpty()) nom = nomNavigateur;
  try {
    const QString nomBase = NomBaseTelechargee(nom);
    // Thrown rather than answered here, so that a refused name takes the same "0|" path as a
    // failure of the delegate.
    if (nomBase.isEmpty()) throw Exception(AdministrationADistanceHttp_RS_NomBaseRefuse());
    const Ptr<IAuxSWGestionFichierBase> delegue =
        TSingletonDictionnaireExtensions::GetParTypeInfo<IAuxSWGestionFichierBase>();
    // The delegate gets the stream from its first byte, wherever the reading of the request left
    // the position.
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
KS_CLASSE_DEFINIE(TAdministrationADistanceHttp)

TAdministrationADistanceHttp::TAdministrationADistanceHttp(
    const QString& ARacineServeur, std::unique_ptr<TDeclarationFichiersHttp> ADeclarationFichiers,
    std::unique_ptr<TGestionnaireTraductionHttp> AGestionnaireTraductions, const QString& ANomRessourceWsdl,
    const QString& ANomWsdl, const QString& ACheminLogConsoleEvenements, const QString& ACheminLogConsoleTraces,
    const QString& ACheminLogConsoleTracesICS, IVerificationLoginConsole* AVerification)
    : FRacineServeur(ARacineServeur),
      FAdresseEcoute(QStringLiteral("127.0.0.1")),
      FNomRessourceWsdl(ANomRessourceWsdl),
      FNomWsdl(ANomWsdl),
      FCheminLogConsoleEvenements(ACheminLogConsoleEvenements),
      FCheminLogConsoleTraces(ACheminLogConsoleTraces),
      FCheminLogConsoleTracesICS(ACheminLogConsoleTracesICS),
      FVerification(AVerification),
      FDeclarationFichiers(std::move(ADeclarationFichiers)),
      FGestionnaireTraductions(std::move(AGestionnaireTraductions)),
      FAiguilleur(NouveauDetenu<TAiguilleurHttp>()),
      FGestionnaireJournaux(std::make_unique<TGestionnaireJournauxHttp>()),
      FGestionnaireCompresseurs(std::make_unique<TGestionnaireCompresseursHttp>()),
      FSessions(std::make_unique<TSessionsConsoleHttp>(ARacineServeur + u'/')) {}

// Stop comes first: it releases the server, which was given the journals, compressors and router
// taken down below, and it takes the SOAP handler back from the router. Without that, the router
// would still own the handler when it is released.
TAdministrationADistanceHttp::~TAdministrationADistanceHttp() {
  Stop();
  FGestionnaireJournaux->Vider();
  FListeJournaux.reset();
  FGestionnaireCompresseurs->Vider();
  // The router frees the handlers registered in it; the SOAP handler is the
  // console's.
  FAiguilleur.reset();
  FTraitementRequeteSoap.reset();
}

// The order counts: CreerTraitements hands the journal list to the handler of /log.html as a plain
// pointer, which would be null if CreerJournaux had not run before it.
void TAdministrationADistanceHttp::Construire() {
  CreerJournaux();
  CreerTraitements();
  CreerCompresseurs();
  FGestionnaireCompresseurs->SetActif(true);
}

void TAdministrationADistanceHttp::CreerJournaux() {
  auto evenements = NouveauDetenu<TJournalHttpEvenementsStats>(QStringLiteral("Console_Evenements"),
                                                               FCheminLogConsoleEvenements, true, 5, true, QString());
  evenements->SetNomStatistiques(QStringLiteral("EvenementsConsole"));
  auto traces = NouveauDetenu<TTraceHttpCommun>(QStringLiteral("Console_Traces"), FCheminLogConsoleTraces, true, 5,
                                                true, QString());
  auto messages = NouveauDetenu<TTraceHttpICS>(QStringLiteral("Console_TracesICS"), FCheminLogConsoleTracesICS, true,
                                               5, true, QString());
  evenements->SetActif(false);
  traces->SetActif(false);
  messages->SetActif(false);
  // Each journal is registered twice: in the manager, which Start gives to the server, and in the
  // list, which the /log.html handler consults.
  FGestionnaireJournaux->AjouterJournal(evenements.get());
  FGestionnaireJournaux->AjouterJournal(traces.get());
  FGestionnaireJournaux->AjouterJournal(messages.get());
  // Persistence is optional: the list is built whether or not the extension dictionary has one.
  Ptr<IPersistanceParametresApplicatif> persistance;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(persistance);
  FListeJournaux = std::make_unique<TListeJournauxHttp>(persistance.get());
  FListeJournaux->AjouterJournal(evenements.get(), QString());
  FListeJournaux->AjouterJournal(traces.get(), QString());
  FListeJournaux->AjouterJournal(messages.get(), QStringLiteral("TRACES_ICS"));
  // Moved into the fields last, because a moved-from local could no longer supply the pointers
  // used above.
  FJournalHttpEvenements = std::move(evenements);
  FTracer = std::move(traces);
  FTracerLogICS = std::move(messages);
}

// Sets up everything except the default POST handler, which Start installs for SOAP. A GET that
// matches neither a link nor the translation filter falls to the published files. The handlers
// keep pointers to the list, the sessions, the translations and the declared files, so these must
// stay in place as long as requests can arrive.
void TAdministrationADistanceHttp::CreerTraitements() {
  FAiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, u'/' + FNomWsdl,
                              std::make_unique<TTraitementRequeteWsdl>(FNomRessourceWsdl));
  FAiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, QStringLiteral("/log.html"),
                              std::make_unique<TTraitementRequeteConsultationJournalHttp>(FListeJournaux.get(),
                                                                                          FSessions.get()));
  FAiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Post, QStringLiteral("/connexion"),
                              std::make_unique<TTraitementRequeteConnexionConsole>(FSessions.get(), FVerification));
  FAiguilleur->AjouterFiltre(std::make_unique<TFiltreRequeteFichierTraduction>(),
                             std::make_unique<TTraitementRequeteFichierTraduction>(FGestionnaireTraductions.get()));
  FAiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Get,
                                      std::make_unique<TTraitementRequeteFichierHttpPublie>(FDeclarationFichiers.get()));
}

void TAdministrationADistanceHttp::CreerCompresseurs() {
  FGestionnaireCompresseurs->AjouterCompresseur(Nouveau<TZCompresseurHttp>().get());
}

// The answer is 0 before Start, after Stop, and when Start gave up without creating a server.
uint16_t TAdministrationADistanceHttp::PortEcoute() const { return FServeur ? FServeur->PortEcoute() : 0; }

// Creates and opens the server, or returns without one when the settings extension is absent, when
// the console is not administrable or when declared files are incorrect. Only the last case is
// reported as an error. Stop has to come between two starts, since it is what puts the SOAP
// handler back in FTraitementRequeteSoap for the next one.
void TAdministrationADistanceHttp::Start(bool ALitteral, const QString& APortDefaut) {
  QString port;
  if (!TLigneDeCommande::ValeurParam(QStringLiteral("Port"), port) || port.trimmed().isEmpty()) port = APortDefaut;
  Ptr<IGestionParametresServiceWebAdmin> parametres;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(parametres)) return;
  FDemarrer = parametres->GetAdministrable();
  // The settings win over the command line, which wins over the default. With a default of 8080
  // and Port given as 9000, a blank setting leads to 9000, and a setting of 9100 to 9100.
  if (!parametres->GetPortTcp().trimmed().isEmpty()) port = parametres->GetPortTcp();
  if (!FDemarrer) return;
  FSessions->SetDelaiInactiviteMs(parametres->GetDelaiInactiviteMs());
  if (FDeclarationFichiers->ExisteFichiersIncorrects()) {
    FDemarrer = false;
    SignalerErreur(AdministrationADistanceHttp_RS_ConsoleArretee(), FDeclarationFichiers->GetMessageFichiersIncorrects());
    return;
  }
  // Built at the first start and kept for the following ones, so ALitteral has no effect after
  // that. The handler points to the invoker, which refers to the registry, hence the order.
  if (!FRegistre) {
    FRegistre = EnregistrerServices(ALitteral);
    FInvocateurSoap = std::make_unique<THTTPSoapPascalInvoker>(*FRegistre);
    FTraitementRequeteSoap = std::make_unique<TTraitementRequeteSoap>(FInvocateurSoap.get(), FSessions.get());
  }
  FServeur = NouveauDetenu<TServeurConnexionHttp>(
      QStringLiteral("http://%1:%2%3/").arg(FAdresseEcoute, port.trimmed(), FRacineServeur), nullptr, false,
      FAiguilleur.get(), FGestionnaireCompresseurs.get(), FGestionnaireJournaux.get());
  FServeur->SetRacine(FRacineServeur);
  FServeur->SetReglages(LireReglagesServeurHttp());
  FServeur->SurException().Ajouter(Methode<&TAdministrationADistanceHttp::SurExceptionServeur>(this));
  // Handed over while listening only: the router keeps it from Stop on.
  FAiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Post, std::unique_ptr<TTraitementRequeteHttp>(
                                                                           FTraitementRequeteSoap.release()));
  // Activated last, once the root, the settings, the error callback and the SOAP handler are in
  // place for the first request.
  FServeur->SetServiceActif(true);
}

// May be called again, or without a start: each part does nothing when there is nothing left to
// undo. The callback is removed before the server is released, so that it is not left subscribed
// to it.
void TAdministrationADistanceHttp::Stop() {
  if (FServeur) {
    FServeur->SurException().Enlever(Methode<&TAdministrationADistanceHttp::SurExceptionServeur>(this));
    FServeur.reset();
  }
  // Setting a null default handler returns the previous one with its ownership. The cast holds
  // because Start puts nothing but the SOAP handler in this place.
  if (std::unique_ptr<TTraitementRequeteHttp> soap =
          FAiguilleur ? FAiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Post, nullptr) : nullptr)
    FTraitementRequeteSoap.reset(static_cast<TTraitementRequeteSoap*>(soap.release()));
}

// Passes on a server error under the same title as the incorrect files in Start; it does not stop
// the server itself.
void TAdministrationADistanceHttp::SurExceptionServeur(const QString& AMessageException) {
  SignalerErreur(AdministrationADistanceHttp_RS_ConsoleArretee(), AMessageException);
}

}  // namespace ks
