#include "database/services/GestionProxies.h"

#include <QString>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/diagnostics/Traces.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/GestionDonneesAnnexes.h"
#include "core/invocation/InvocateurService.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE(GestionProxies, NombreNegatif, "Nombre de proxies négatif")
KS_CHAINE_RESSOURCE(GestionProxies, OctetsEnTrop, "Octets en trop après les proxies reçus")
KS_CHAINE_RESSOURCE(GestionProxies, TraceProxyEcarte, "Proxy reçu écarté (interface sans code) : %s")

namespace {

// The kinds of the peer whose call is running (main thread only).
std::optional<uint32_t>& TypesAppelantCourant() {
  static std::optional<uint32_t> courant;
  return courant;
}

// The method number of RecupererProxies (its first declared method).
constexpr int32_t MethodeRecupererProxies = 3;

// The fewest bytes of one object section in an answer: its name's length.
constexpr int64_t TailleMinimaleProxyRecu = 4;

// The service's own proxy: RecupererProxies's output bytes kept for the
// generation of what proxies describe (see the top of GestionProxies.h).
class TProxyGestionProxies : public TProxyGeneriqueServiceInvocable {
  KS_CLASSE(TProxyGestionProxies, TProxyGeneriqueServiceInvocable)
 public:
  explicit TProxyGestionProxies(Ptr<IInfoServiceInvocable> ADescription)
      : TProxyGeneriqueServiceInvocable(std::move(ADescription), false, TypeDeClientAucunClient) {}

  void Invoquer(int32_t AIndiceMethode, IInterface* AContexteSerialisation, const TByteDynArray& AParametres,
                TByteDynArray& AReponse) override {
    if (AIndiceMethode != MethodeRecupererProxies)
      return TProxyGeneriqueServiceInvocable::Invoquer(AIndiceMethode, AContexteSerialisation, AParametres, AReponse);
    const uint64_t generation = GenerationDescriptionsProxies();
    const std::optional<uint32_t> appelant = TTypeDeClientAppelant::Courant();
    for (const TReponseGardee& gardee : FGardees)
      if (gardee.Generation == generation && gardee.Contexte == AContexteSerialisation &&
          gardee.Appelant == appelant && gardee.Parametres == AParametres) {
        AReponse = gardee.Reponse;
        return;
      }
    TProxyGeneriqueServiceInvocable::Invoquer(AIndiceMethode, AContexteSerialisation, AParametres, AReponse);
    // What was written while something changed is not kept.
    if (GenerationDescriptionsProxies() != generation) return;
    std::erase_if(FGardees, [generation](const TReponseGardee& AGardee) { return AGardee.Generation != generation; });
    if (FGardees.size() >= NombreReponsesGardees) FGardees.erase(FGardees.begin());
    FGardees.push_back({generation, AContexteSerialisation, appelant, AParametres, AReponse});
  }

 private:
  // A few: one per kind asked and context (a party's, a base's).
  static constexpr std::size_t NombreReponsesGardees = 8;
  struct TReponseGardee {
    uint64_t Generation = 0;
    // Compared, never followed: a later context at the same address finds
    // the bytes an earlier one was given, which are what it would be given
    // (a serialiser reads the context on its first write alone, to bind
    // itself to its table).
    const IInterface* Contexte = nullptr;
    std::optional<uint32_t> Appelant;
    TByteDynArray Parametres;
    TByteDynArray Reponse;
  };
  std::vector<TReponseGardee> FGardees;
};

void EcrireTableauProxiesRecus(IFormatter* AFormateur, const TypeTableauProxies& AProxies) {
  AFormateur->EcrireInteger(int32_t(AProxies.size()));
  for (const Ptr<IProxyServiceInvocable>& proxy : AProxies) AFormateur->EcrireObjet(proxy.get(), TFSTout::Class());
}

// The proxies of an array of the answer: those a call may go through here;
// the others are counted in AEcartes.
void LireTableauProxiesRecus(IFormatter* AFormateur, TypeTableauProxies& AProxies, int32_t& AEcartes) {
  int32_t nombre = 0;
  AFormateur->LireInteger(nombre);
  if (nombre < 0) throw EReadError(GestionProxies_RS_NombreNegatif());
  AFormateur->VerifierReste(int64_t(nombre) * TailleMinimaleProxyRecu);
  for (int32_t i = 0; i < nombre; ++i) {
    Ptr<IProxyServiceInvocable> proxy = LireProxy(AFormateur, TFSTout::Class());
    if (!proxy) continue;
    const TGUID guid = proxy->GetGuidService();
    if (!TrouverCodeInterface(guid) || !Supports<IAvecInfoServiceInvocable>(proxy.get())) {
      ++AEcartes;
      TTraceSimple::Tracer(QStringLiteral("Services"), Format(GestionProxies_RS_TraceProxyEcarte(), guid.ToString()), 1);
      continue;
    }
    AProxies.push_back(std::move(proxy));
  }
}

}  // namespace

// --- TTypeDeClientAppelant ---------------------------------------------------------------

TTypeDeClientAppelant::TTypeDeClientAppelant(uint32_t ATypesDeClient) : FPrecedent(TypesAppelantCourant()) {
  TypesAppelantCourant() = ATypesDeClient;
}

TTypeDeClientAppelant::~TTypeDeClientAppelant() { TypesAppelantCourant() = FPrecedent; }

std::optional<uint32_t> TTypeDeClientAppelant::Courant() { return TypesAppelantCourant(); }

uint32_t TTypeDeClientAppelant::Restreindre(uint32_t ADemande) {
  const std::optional<uint32_t>& courant = TypesAppelantCourant();
  return courant ? (ADemande & *courant) : ADemande;
}

// --- TServiceGestionProxies --------------------------------------------------------------

TServiceGestionProxies::TServiceGestionProxies(TListeProxiesServicesInvocables* AListe,
                                               TGestionnaireInvocateursMultiplesCS* AGestionnaire)
    : TServiceInvocable(AListe), FGestionnaire(AGestionnaire) {}

Ptr<IInfoServiceInvocable> DescriptionGestionProxies() {
  Ptr<IInfoServiceInvocable> description = Nouveau<TInfoServiceInvocableAuto>(
      TrouverCodeInterface(IServiceGestionProxies::IID)->Declaration);
  description->GetInfoMethodeDeNom(QStringLiteral("RecupererProxies"))->AutorisationsSpeciales =
      AutorisationsRecupererProxies;
  return description;
}

void TServiceGestionProxies::DeclarerProxies() {
  // The top bit alone: this proxy is never handed to a client.
  Ptr<TProxyGestionProxies> proxy = Nouveau<TProxyGestionProxies>(DescriptionGestionProxies());
  RecenserProxy(proxy.get());
}

void TServiceGestionProxies::RecupererProxies(uint32_t ATypeDeClient, TypeTableauProxies& ATableauProxies,
                                              Ptr<IGestionDonneesAnnexes>& AGestion,
                                              TypeTableauProxies& ATableauProxiesNotif) {
  // A peer asks for a kind; it receives no more than the kinds it is known for.
  const uint32_t types = TTypeDeClientAppelant::Restreindre(ATypeDeClient);
  ATableauProxies = ListeProxies()->TableauProxies(types);
  AGestion = ListeProxies()->GestionDonneesAnnexes();
  if (FGestionnaire)
    ATableauProxiesNotif = FGestionnaire->TableauProxies(types);
  else
    ATableauProxiesNotif.clear();
}

// --- the answer --------------------------------------------------------------------------

int32_t LireReponseRecupererProxies(const TByteDynArray& AOctets, IInterface* AContexte,
                                    TypeReponseRecupererProxies& AReponse) {
  TMemoryStream flux(AOctets);
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  formateur->SetContexteSerialisation(AContexte);
  TypeReponseRecupererProxies lue;
  int32_t ecartes = 0;
  // The outputs from the last parameter to the first.
  LireTableauProxiesRecus(formateur.get(), lue.ProxiesNotif, ecartes);
  lue.Gestion = Supports<IGestionDonneesAnnexes>(
      formateur->LireObjetDerive(TFSTout::Class(), TGestionDonneesAnnexesBaseXi::Class()));
  LireTableauProxiesRecus(formateur.get(), lue.Proxies, ecartes);
  if (flux.Position() != flux.Size()) throw EReadError(GestionProxies_RS_OctetsEnTrop());
  AReponse = std::move(lue);
  return ecartes;
}

void EcrireReponseRecupererProxies(const TypeReponseRecupererProxies& AReponse, IInterface* AContexte,
                                   TByteDynArray& AOctets) {
  TMemoryStream flux;
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  formateur->SetContexteSerialisation(AContexte);
  EcrireTableauProxiesRecus(formateur.get(), AReponse.ProxiesNotif);
  formateur->EcrireObjet(AReponse.Gestion.get(), TFSTout::Class());
  EcrireTableauProxiesRecus(formateur.get(), AReponse.Proxies);
  AOctets.assign(flux.Memory(), flux.Memory() + flux.Size());
}

// --- the calling side --------------------------------------------------------------------

void RecupererProxiesDistants(TListeProxiesServicesInvocables* AListe, IInvocateurService* AInvocateur,
                              TGestionnaireInvocateursMultiplesCS* AGestionnaire) {
  // The call is made as the management proxy would make it (the kind as a
  // 32-bit value, the method's special authorisations), but its answer is
  // read by the checked reader above rather than by the proxy's serialisers,
  // which would make any class a peer names.
  Ptr<IInfoServiceInvocable> description = DescriptionGestionProxies();
  const int32_t autorisations =
      int32_t(description->GetInfoMethodeDIndice(MethodeRecupererProxies)->AutorisationsSpeciales);
  const uint32_t type = AInvocateur->TypeDeClient();
  TByteDynArray parametres{uint8_t(type), uint8_t(type >> 8), uint8_t(type >> 16), uint8_t(type >> 24)};
  TByteDynArray reponse;
  AInvocateur->Invoquer(IServiceGestionProxies::IID, MethodeRecupererProxies, parametres, autorisations, false,
                        reponse);

  Ptr<IInterface> contexte;
  AInvocateur->GetContexteSerialisation(contexte);
  TypeReponseRecupererProxies recue;
  LireReponseRecupererProxies(reponse, contexte.get(), recue);

  for (const Ptr<IProxyServiceInvocable>& proxy : recue.Proxies) {
    proxy->SetInvocateur(AInvocateur);
    AListe->AjouterProxy(proxy.get());
  }
  if (AGestionnaire)
    for (const Ptr<IProxyServiceInvocable>& proxy : recue.ProxiesNotif)
      AGestionnaire->AjouterProxy(proxy.get(), TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
  AInvocateur->SetGestionDonneesAnnexes(recue.Gestion.get());
}

void DeclarerMetaInfoGestionProxies() {
  EnregistrerInterfaces_IServiceGestionProxies();
  TGestionDonneesAnnexesBaseXi::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(TServiceGestionProxies)

}  // namespace ks
