/*
 * Answers a request in two steps on one exchange. VerifierEntetes settles the client's address,
 * the default headers and, for a POST, the limit of the body, or answers at once; TraiterRequete
 * then finds the handler and runs it. A status still 0 after the first step means that nothing has
 * been answered yet. Both steps pass handlers' responses to FinaliserReponse, which makes the
 * final bytes, and both turn an Exception into an error page whose message stays in the exchange
 * for the journals.
 */
#include "http/server/ServeurConnexionHttp.h"

#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/CompresseursHttp.h"
#include "http/server/EchangeConnexionHttp.h"
#include "http/server/EvenementsHttp.h"
#include "http/server/TypesMIME.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServeurConnexionHttp, AiguilleurNonAssigne, "Aiguilleur non assigné")
KS_CHAINE_RESSOURCE(ServeurConnexionHttp, ContentLengthTropGrand, "content-length header trop grand : %d")
KS_CHAINE_RESSOURCE(ServeurConnexionHttp, EchecVerifierPost, "Echec VerifierPost")

namespace {

// Compression switched off for one response, the manager's state given back after.
class TCompressionSuspendue {
 public:
  // The state is read before it is changed, so that the destructor can give back what was there.
  TCompressionSuspendue(TGestionnaireCompresseursHttp& AGestionnaire, bool ASuspendre)
      : FGestionnaire(AGestionnaire), FActif(AGestionnaire.Actif()) {
    if (ASuspendre) FGestionnaire.SetActif(false);
  }
  // Runs when compression raises too; otherwise one response that is not compressible could leave
  // the manager off for the next ones.
  ~TCompressionSuspendue() { FGestionnaire.SetActif(FActif); }
  // A copy would write the saved state back a second time, later than intended.
  TCompressionSuspendue(const TCompressionSuspendue&) = delete;
  TCompressionSuspendue& operator=(const TCompressionSuspendue&) = delete;

 private:
  TGestionnaireCompresseursHttp& FGestionnaire;
  bool FActif;
};

// The bytes are copied, so the result outlives the stream it came from.
QByteArray OctetsFlux(TMemoryStream& AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux.Memory()), qsizetype(AFlux.Size()));
}

}  // namespace

TServeurConnexionHttp::TServeurConnexionHttp(const QString& aUrl, TCustomTraceur* aTraceur, bool aActiver,
                                             TAiguilleurHttp* aAiguilleur,
                                             TGestionnaireCompresseursHttp* aGestionnaireCompresseurs,
                                             TGestionnaireJournauxHttp* aGestionnaireJournaux)
    : TServeurHttp(aUrl, aTraceur, aActiver),
      FAiguilleur(aAiguilleur),
      FGestionnaireCompresseurs(aGestionnaireCompresseurs),
      FGestionnaireJournaux(aGestionnaireJournaux),
      FTypesMIMECompressibles{TTypesMIME::C_ApplicationMsWord(),
                              TTypesMIME::C_ApplicationMsExcel(),
                              TTypesMIME::C_ApplicationMsPowerPoint(),
                              TTypesMIME::C_ApplicationJavascript(),
                              TTypesMIME::C_ApplicationJSON(),
                              QStringLiteral("application/xhtml+xml"),
                              TTypesMIME::C_ImageBmp(),
                              TTypesMIME::C_ImagePng(),
                              TTypesMIME::C_ImageXIcon(),
                              TTypesMIME::C_ImageGif(),
                              TTypesMIME::C_ImageTiff(),
                              TTypesMIME::C_TexteCss(),
                              TTypesMIME::C_TexteHtml(),
                              TTypesMIME::C_TextePlain()} {}

void TServeurConnexionHttp::SetReglages(const TReglagesServeurHttp& AReglages) {
  TServeurHttp::SetReglages(AReglages);
  // Parsed once here, not at each request. New settings replace the former ranges, since
  // Initialiser empties the list first.
  FProxiesConfiance.Initialiser(AReglages.ProxiesConfiance);
}

Detenu<TEchangeServeurHttp> TServeurConnexionHttp::CreerEchange() {
  Detenu<TEchangeConnexionHttp> echange = NouveauDetenu<TEchangeConnexionHttp>(FRacine);
  echange->SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderServer, NomServeur());
  return echange;
}

// Runs before the handler, which can therefore replace the content type and the cache headers set
// here.
void TServeurConnexionHttp::PreparerReponseParDefaut(TEchangeConnexionHttp* AEchange) {
  // The whole value is compared, in any case: "Close" counts, an empty value does not.
  const bool fermer =
      AEchange->GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderConnection).compare(QLatin1String("close"), Qt::CaseInsensitive) == 0;
  switch (FPolitiqueConnexion) {
    case cPolitiqueSuivreClient:
      if (fermer) AEchange->SetConnection(QStringLiteral("close"));
      break;
    case cPolitiqueToujoursGarder:
      AEchange->SetConnection(QStringLiteral("keep-alive"));
      break;
    case cPolitiqueToujoursFermer:
      // Both branches end the connection: a client that asked for it gets the header set here,
      // another one is disconnected through the exchange's own flag.
      if (fermer)
        AEchange->SetConnection(QStringLiteral("close"));
      else
        AEchange->SetDeconnecter(true);
      break;
    default:
      break;
  }
  AEchange->DefinirTypeContenu(QStringLiteral("text/html"), QStringLiteral("utf-8"));
  AEchange->InterdireCache();
}

void TServeurConnexionHttp::VerifierEntetes(TEchangeServeurHttp* AEchange) {
  // The cast holds because CreerEchange makes exchanges of this class.
  auto* echange = static_cast<TEchangeConnexionHttp*>(AEchange);
  try {
    // Raised inside the try, so a server without a router answers with an error page instead of
    // failing at the first lookup.
    if (!FAiguilleur) throw Exception(ServeurConnexionHttp_RS_AiguilleurNonAssigne());
    // The address tested is that of the direct peer, since only a trusted proxy may name another
    // client. With no range configured the answer is false without reading the address. This comes
    // before the first event, so the journals find the addresses settled.
    echange->InitialiserAdresses(FProxiesConfiance.Nombre() > 0 &&
                                 FProxiesConfiance.Contient(echange->GetAdresseDistanteRequete().IP));
    if (FGestionnaireJournaux)
      FGestionnaireJournaux->EnregistrerPuisLibererEvenement(std::make_unique<TReceptionEnteteRequeteHttp>(echange));
    PreparerReponseParDefaut(echange);
    // The bare base path: redirected to itself with "/", sent as it stands
    // (no finalisation, no response event).
    if (!FRacine.isEmpty() && echange->GetUrlTraitement().isEmpty()) {
      // The slash is added to the path alone, so the query stays behind it:
      // "/ks/administration/serveur?x=1" becomes "/ks/administration/serveur/?x=1".
      TypeUrlDecomposee url = echange->UrlDecomposee();
      url.ParamUrl += u'/';
      echange->RedirigerDefinitivement(url.GetUrlComplete());
      return;
    }
    // Only a POST is judged this early, to refuse it before its body is read. Other verbs leave
    // with status 0 and are routed in TraiterRequete.
    if (echange->GetVerbe() == HTTP_VERB::HttpVerbPOST) {
      TTraitementRequeteHttp* traitement = nullptr;
      if (!FAiguilleur->TrouverTraitement(TypeGenreRequeteHttp::GRH_Post, echange->GetUrlTraitement(), traitement) ||
          !traitement) {
        echange->RepondreNonTrouve();
      } else {
        const int64_t longueur = echange->GetContentLength();
        const int64_t maximum = traitement->TailleMaxContentLength();
        // The limit itself is admitted: with a maximum of 10485760, a length of 10485760 passes
        // and 10485761 does not. VerifierPost is not asked about a length already too great.
        if (longueur <= maximum && traitement->VerifierPost(echange)) {
          // The body is read, within the same limit whatever its framing.
          echange->SetTailleMaxCorps(maximum);
        } else {
          // A reason the handler has already written is kept; the general ones only fill an empty
          // one.
          TSuiviConnexionHttp& suivi = echange->GetSuivi();
          if (suivi.Erreur.isEmpty())
            suivi.Erreur = longueur > maximum ? Format(ServeurConnexionHttp_RS_ContentLengthTropGrand(), longueur)
                                              : ServeurConnexionHttp_RS_EchecVerifierPost();
          // A handler that refused with a status of its own (401) keeps it.
          if (echange->GetCodeStatut() == 0) echange->RepondreInterdit();
        }
      }
      // A status other than 0 means the POST was answered here. An accepted POST still has 0 and
      // goes on to have its body read.
      if (echange->GetCodeStatut() != 0) FinaliserReponse(echange, true);
    }
  } catch (const Exception& e) {
    // The journals get the message as it was raised; the page is composed from it separately.
    echange->GetSuivi().MessageException = e.Message();
    echange->ComposerErreurInterne(e.Message());
  }
  // Only a response given in this step is told here. A request that goes on has status 0 and gets
  // its event from TraiterRequete, so it is not told twice.
  if (FGestionnaireJournaux && echange->GetCodeStatut() != 0)
    FGestionnaireJournaux->EnregistrerPuisLibererEvenement(std::make_unique<TEnvoiReponseHttp>(echange, QString()));
}

void TServeurConnexionHttp::TraiterRequete(TEchangeServeurHttp* AEchange) {
  auto* echange = static_cast<TEchangeConnexionHttp*>(AEchange);
  try {
    // Set before the handler runs: the deferral test further down takes anything other than 200 as
    // a final answer.
    echange->SetStatut(200, QStringLiteral("OK"));
    const HTTP_VERB verbe = echange->GetVerbe();
    // Decided before the router is asked, so a link declared for another verb, PUT for instance,
    // is not reached from here. This answer also skips FinaliserReponse and so is not compressed.
    if (verbe != HTTP_VERB::HttpVerbGET && verbe != HTTP_VERB::HttpVerbHEAD && verbe != HTTP_VERB::HttpVerbPOST) {
      echange->SetStatut(501, QStringLiteral("501 Unimplemented"));
      echange->SetCorpsReponse(QByteArrayLiteral("501 Unimplemented"), QStringLiteral("text/plain"));
    } else {
      const TypeGenreRequeteHttp genre =
          verbe == HTTP_VERB::HttpVerbPOST ? TypeGenreRequeteHttp::GRH_Post : TypeGenreRequeteHttp::GRH_Get;
      // A deferred request comes through this method again with its flag still set; the test keeps
      // its body from being told a second time.
      if (verbe == HTTP_VERB::HttpVerbPOST && !echange->GetTraitementDiffere() && FGestionnaireJournaux)
        FGestionnaireJournaux->EnregistrerPuisLibererEvenement(std::make_unique<TReceptionDonneesRequeteHttp>(echange));
      TTraitementRequeteHttp* traitement = nullptr;
      if (!FAiguilleur->TrouverTraitement(genre, echange->GetUrlTraitement(), traitement) || !traitement) {
        echange->RepondreNonTrouve();
      } else {
        traitement->VerifierEtComposerReponse(echange);
        // A handler that defers and also sets an error, 404 for instance, is answered now and not
        // called again.
        if (echange->GetTraitementDiffere() && echange->GetStatut() != 200) echange->SetTraitementDiffere(false);
        // Leaves without finalising and without a response event; both belong to the later call
        // that completes the response.
        if (echange->GetTraitementDiffere()) return;
      }
      // HEAD was routed as a GET and its handler ran in full; only the sending of the body
      // differs.
      FinaliserReponse(echange, verbe != HTTP_VERB::HttpVerbHEAD);
    }
  } catch (const Exception& e) {
    echange->GetSuivi().MessageException = e.Message();
    echange->ComposerErreurInterne(e.Message());
    // A handler may have deferred before raising; with the flag left on, the error page would not
    // count as the answer.
    echange->SetTraitementDiffere(false);
  }
  if (FGestionnaireJournaux)
    FGestionnaireJournaux->EnregistrerPuisLibererEvenement(std::make_unique<TEnvoiReponseHttp>(echange, QString()));
}

void TServeurConnexionHttp::FinaliserReponse(TEchangeConnexionHttp* AEchange, bool AAvecCorps) {
  // A stream already set wins over the text. With neither, the compression is skipped and only the
  // content type is cleared at the end.
  if (!AEchange->GetFluxReponse() && !AEchange->GetContenuReponse().isEmpty()) {
    // The text becomes UTF-8 bytes, so the charset has to be set along with it.
    const QByteArray texte = AEchange->GetContenuReponse().toUtf8();
    AEchange->SetFluxReponse(std::make_unique<TMemoryStream>(std::vector<uint8_t>(texte.begin(), texte.end())));
    AEchange->SetCharset(QStringLiteral("utf-8"));
  }
  if (TStream* flux = AEchange->GetFluxReponse()) {
    // Without a manager the body goes as it is.
    TGestionnaireCompresseursHttp sansCompresseur;
    TGestionnaireCompresseursHttp& compresseurs = FGestionnaireCompresseurs ? *FGestionnaireCompresseurs : sansCompresseur;
    const QString type = AEchange->GetContentType();
    // A response without a type is treated as compressible; a type outside the list, such as
    // text/xml, goes uncompressed.
    const bool compressible = type.isEmpty() || FTypesMIMECompressibles.contains(type, Qt::CaseInsensitive);
    QByteArray octets;
    QString format;
    bool compresse = false;
    bool donne = false;
    {
      // The inner block limits the suspension to the compression itself: the manager serves other
      // responses and has its state back before this one is written.
      TCompressionSuspendue suspension(compresseurs, !compressible);
      if (auto* partage = dynamic_cast<TFluxCorpsPartage*>(flux)) {
        // A body made once: its compressed form too.
        donne = compresseurs.CompresserCorps(partage->Corps(), AEchange, octets, format, compresse);
      } else {
        std::unique_ptr<TMemoryStream> sortie;
        // The compressed or plain bytes land in sortie, which dies with this branch, hence the
        // copy into octets.
        donne = compresseurs.CompresserStream(*flux, sortie, AEchange, format, compresse);
        if (donne) octets = OctetsFlux(*sortie);
      }
    }
    if (donne) {
      // With a body, the full header text is passed on so that its charset is kept. For HEAD only
      // the length is set, that of the bytes a GET would have sent, compressed size included.
      if (AAvecCorps)
        AEchange->SetCorpsReponse(octets, AEchange->TexteEnteteReponse(HTTP_HEADER_ID::HttpHeaderContentType));
      else
        AEchange->SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderContentLength, QString::number(octets.size()));
      if (compresse) AEchange->SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderContentEncoding, format);
    } else {
      AEchange->RepondreNonAcceptable();
    }
  }
  // Also reached by a HEAD and by a 406, whose bodies are empty: neither announces a content type.
  if (AEchange->GetCorpsReponse().isEmpty()) {
    AEchange->DefinirTypeContenu(QString(), QString());
  }
}

KS_CLASSE_DEFINIE(TServeurConnexionHttp)

}  // namespace ks
