// The web-space entry service of a planning base (TServiceDuruvOvo,
// IServiceDuruvOvo): a web-space server hands it one entry at a time.
//
// TraiterSaisiesNet: the JSON is parsed (what is not an object, is nested too
// deep or is larger than a frame gives no root), the request read
// (LireRacine: "_Signature_", "InfosSaisie" with its cipher, entry kind,
// space, the user and the kind the space requires), the user's web rights
// loaded (ChargerDroits: a teacher's profile, an administrative user's group,
// whose user becomes the connected identity for the entry), then the handler
// registered for the kind runs in one transaction of the base, rolled back
// when it raises. The report {"Reponse", "Messages_Erreur", "Erreur_Saisie",
// "Erreur_Critique"} goes back as INotifSaisieDuruvOvo.Saisie with the three
// numbers of the request, also after a failure. The connected identity is
// restored after every entry, and the entry's cipher dropped.
//
// Who may call: only a connection logged in as a web-space server (process
// kind GP_ServeurHttp, a granted status); anyone else gets the rights
// refusal before anything is read or changed. A user whose rights say
// consultation only gets "Erreur_Saisie" before any handler, except for his
// own password and contact details.
//
// ModifierIdentifiantCAS sets a user's CAS login (a teacher, student, staff
// member or parent through the base's services, an administrative user
// through the users base) in a transaction of its own; it answers nothing
// and swallows what fails. DemandeParametresUtilisateur answers a user's
// stored parameters file (empty when none) as INotifConsultationDuruvOvo.
//
// Durability: every change of an entry is one transaction of the base; what
// survives a crash is what the base's own persistence of committed
// transactions keeps, and a rolled-back entry leaves nothing.
//
// Threads: the main thread. Ownership: the service owns its handlers, the
// utilities and the article references; one exists per served base, made by
// the server's proxy list.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/interfaces/ServiceKS_DuruvOvo.h"
#include "model/services/ServiceKS.h"
#include "services/saisiesweb/ParametresHttpSaisie.h"

namespace ks {

class THttpSaisie;
class TGestionnaireUtilitairesSaisieHttp;
class TXmlDonnee;

class TServiceDuruvOvo : public TServiceKS, public virtual IServiceDuruvOvo {
  KS_CLASSE_DECLAREE(TServiceDuruvOvo, TServiceKS)
  KS_INTERFACES(IServiceDuruvOvo, IInvokable)
 public:
  TServiceDuruvOvo(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void TraiterSaisiesNet(int32_t AIdentConnexion, uint32_t ANumeroSession, uint32_t AIDSaisie,
                         const QString& AXMLDonnees, TDictionnaireFlux* ADictionnaireFlux) override;
  void ModifierIdentifiantCAS(const QString& AJSON) override;
  void DemandeParametresUtilisateur(int32_t AIdentConnexion, uint32_t ANumeroSession, uint32_t AIDSaisie,
                                    uint32_t AIdentUtilisateur) override;

  // The handler of AGenre from now on (the service holds it).
  void Recenser(TypeHttpSaisieClientLeger AGenre, Ptr<THttpSaisie> ASaisie);
  TGestionnaireUtilitairesSaisieHttp* GestionnaireUtilitaires() const { return FGestionnaireUtilitaires.get(); }
  TXmlDonnee* XmlDonnee() const { return FXmlDonnee.get(); }

  // The request read from the root into AParametres (critical errors as
  // EErreurCritiqueSaisieHttp, a malformed cipher as its own exception).
  void LireRacine(TParametresHttpSaisie& AParametres);
  // The user's web rights (and, for an administrative user, the connected
  // identity set to his users-base user).
  void ChargerDroits(TParametresHttpSaisie& AParametres);

  // Whether the caller now is a web-space server (above). A test may force
  // the answer (AAdmis), or go back to the connection's (std::nullopt).
  static bool AppelantServeurEspacesWeb();
  static void ForcerAppelantServeurEspacesWeb(std::optional<bool> AAdmis);

 protected:
  void DeclarerProxies() override;
  void Destroy() override;

 private:
  // The handlers in their order (a kind without one answers "Type de saisie non connue !").
  void RecenserSaisies();
  // The handlers of the grading and oral entries.
  void RecenserSaisiesNotation();
  void ExigerServeurEspacesWeb();
  void LireCryptage(const TJSONValeur* AObjet, TParametresHttpSaisie* AParametres);

  std::array<Ptr<THttpSaisie>, std::size_t(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_Oral) + 1> FSaisies;
  std::unique_ptr<TXmlDonnee> FXmlDonnee;
  Ptr<TGestionnaireUtilitairesSaisieHttp> FGestionnaireUtilitaires;
};

// Makes the service with the server's proxy list of a base (the model's
// start-up registers it; its row comes after the list's own services).
void EnregistrerServiceDuruvOvo();
void RetirerServiceDuruvOvo();

}  // namespace ks
