/*
 * Runs the controller as a program, from its command line to its exit status. ExecuterControleur
 * chooses between an administration command and the service, registers two extensions for the
 * whole process around that run, and removes them afterwards. Servir opens or creates the users
 * base, activates the controller on it and stays in the main loop until this returns. Errors
 * raised as Exception on the way end as one line on the error output.
 */
#include "controleur/ProgrammeControleur.h"

#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "controleur/AdministrationControleur.h"
#include "controleur/ControleurKS.h"
#include "controleur/DemonstrationControleur.h"
#include "controleur/MotDePasseInitial.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/LigneDeCommande.h"
#include "core/application/MessagesSimples.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/transport/UtilitairesReseau.h"
#include "programme/InformationApplicationKS.h"

namespace ks {

// Kept by hand in step with LireLigne: a switch added there must be added here too.
KS_CHAINE_RESSOURCE(ProgrammeControleur, Usage,
                    "usage : KsControleur [-PortTcp <port>] [-AdresseTcp <adresse>] [-PortUdp <port>] "
                    "[-NiveauSecurite <1..4>] [--mot-de-passe-initial <fichier>] [-Demonstration <planning>] [-svc]")
KS_CHAINE_RESSOURCE(ProgrammeControleur, BaseNonOuverte, "La base des utilisateurs %s n'a pu être ouverte (%d)")
KS_CHAINE_RESSOURCE(ProgrammeControleur, Ecoute, "KsControleur: TCP %d\n")

namespace {

// The flush makes each message appear at once, even when the output is a file or a pipe and
// therefore buffered.
void Dire(FILE* ASortie, const QString& ATexte) {
  const QByteArray octets = ATexte.toLocal8Bit();
  std::fwrite(octets.constData(), 1, std::size_t(octets.size()), ASortie);
  std::fflush(ASortie);
}

// Nobody sits before the controller: what it would show goes to its error
// output, and a question is answered no.
class TMessagesControleur : public TObjetInterfacable, public virtual IGestionMessageSimple {
  KS_CLASSE(TMessagesControleur, TObjetInterfacable)
  KS_INTERFACES(IGestionMessageSimple)
 public:
  TMessagesControleur() : TObjetInterfacable(true) {}
  int32_t AfficherMessage(bool AAfficher, const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                          TypeBoutonsMessage, QObject*, bool, bool, uint8_t) override {
    // With the title "Base" and the text "occupée" the line is "KsControleur: Base : occupée"; an
    // empty title takes its separator away with it. When AAfficher is false nothing is written,
    // but the answer below is still given.
    if (AAfficher) Dire(stderr, QStringLiteral("KsControleur: ") + (ATitre.isEmpty() ? QString() : ATitre + QStringLiteral(" : ")) + ATexte + u'\n');
    return ReponseParDefautMessageSimple(AType);
  }
  int32_t AfficherMessageTemporise(bool AAfficher, const QString& ATexte, const QString& ATitre,
                                   TypeMessageSimple AType, TypeBoutonsMessage ABoutons, QObject* AControle,
                                   bool AAjusterLargeur, bool ALibererApres, uint8_t AOption, uint32_t) override {
    // The delay, the last argument, is not used: the message is written and the call returns at
    // once. The answer of AfficherMessage is dropped.
    AfficherMessage(AAfficher, ATexte, ATitre, AType, ABoutons, AControle, AAjusterLargeur, ALibererApres, AOption);
    return ResultatModalAucun;
  }
  bool GetOption() override { return false; }
};

// What the command line asks for. A switch left out keeps its field's default, and an empty
// Demonstration means that no demonstration is prepared.
struct TLigneControleur {
  TReglagesControleur Reglages;
  QString FichierMotDePasse;
  QString Demonstration;
};

// False on a switch it does not know or one without its value.
bool LireLigne(TLigneControleur& ALigne) {
  const int32_t nombre = TLigneDeCommande::ParamCount();
  for (int32_t i = 1; i <= nombre; ++i) {
    const QString parametre = TLigneDeCommande::ParamStr(i);
    // Takes no value and changes nothing; it is accepted so that a line holding it is not refused.
    if (parametre == QStringLiteral("-svc")) continue;
    // Points to the text that the next argument will fill. With "-PortTcp 5000 -svc", i = 1 finds
    // the switch, the value is taken at i = 2 and the loop goes on at 3.
    QString* valeur = nullptr;
    QString niveau;
    if (parametre == QStringLiteral("-PortTcp")) valeur = &ALigne.Reglages.PortTcp;
    else if (parametre == QStringLiteral("-AdresseTcp")) valeur = &ALigne.Reglages.AdresseTcp;
    else if (parametre == QStringLiteral("-PortUdp")) valeur = &ALigne.Reglages.PortUdp;
    else if (parametre == QStringLiteral("--mot-de-passe-initial")) valeur = &ALigne.FichierMotDePasse;
    else if (parametre == QStringLiteral("-Demonstration")) valeur = &ALigne.Demonstration;
    else if (parametre == QStringLiteral("-NiveauSecurite")) valeur = &niveau;
    else return false;
    // Checked before i moves on, or a switch at the end of the line would read past the last
    // argument.
    if (i == nombre) return false;
    *valeur = TLigneDeCommande::ParamStr(++i);
    if (valeur->isEmpty()) return false;
    // The level alone is a number, so it goes through the local text first: "4" is accepted, while
    // "0", "5" and "x" are refused. The ports stay text here.
    if (valeur == &niveau) {
      bool ok = false;
      ALigne.Reglages.NiveauSecurite = niveau.toInt(&ok);
      if (!ok || ALigne.Reglages.NiveauSecurite < 1 || ALigne.Reglages.NiveauSecurite > 4) return false;
    }
  }
  return true;
}

// The run once the command line is read; raises with the reason of a failed start.
int Servir(const TLigneControleur& ALigne, IInformationApplication* AInformation) {
  Ptr<TDossierSpecial> dossiers = Nouveau<TDossierSpecial>(AInformation, nullptr);
  const QString dossier = dossiers->GetDossierDonneesApplication();
  // The base a KsServeur beside serves, made before the users base opens.
  QString cheminBase;
  if (!ALigne.Demonstration.isEmpty()) {
    // Kept in cheminBase because PreparerDemonstration needs the same path once the controller is
    // active.
    cheminBase = CheminBaseDemonstration(ALigne.Demonstration);
    CreerBaseDemonstration(cheminBase);
  }

  // The users base the controller owns: at the first start, with the
  // supervisor's first password.
  TGestionnaireInvocateursMultiples evenements;
  // This object and the next receive the address of evenements, which is declared before them and
  // so outlives both pointers.
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&evenements, 1);
  Ptr<TGestionBaseUtilisateurs> gestion =
      Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), dossier, QString::fromLatin1(NomFichierUtilisateursControleur), &evenements);
  // The missing file is what marks a first start; on later ones the password switch is read but
  // has no effect. The password is obtained before Creer and Ouvrir are called, so a refused one
  // stops the start ahead of them.
  if (!QFileInfo::exists(gestion->GetNomFichier())) {
    TSourcesMotDePasseInitial sources;
    sources.Fichier = ALigne.FichierMotDePasse;
    instanciateur->SetMotDePasseSuperviseurInitial(ObtenirMotDePasseInitial(sources));
  }
  gestion->Creer();
  gestion->SetRemplacerFichierIllisible(false);
  // Calls Liberer on every way out, exceptions included. It is declared after gestion and before
  // controleur, so the controller is destroyed first, then the base is released while gestion
  // still holds it.
  struct TLiberer {
    TGestionBaseUtilisateurs& Gestion;
    ~TLiberer() { Gestion.Liberer(); }
  } liberer{*gestion};
  const int32_t ouverture = gestion->Ouvrir(true);
  // A base read and one just created are both good starts; any other code ends the run, with the
  // path and the code in the message.
  if (ouverture != OuvertureUTILue && ouverture != OuvertureUTICreee)
    throw Exception(Format(ProgrammeControleur_RS_BaseNonOuverte(), gestion->GetNomFichier(), ouverture));
  // The password has served once the base is open, so the instantiator does not keep it while the
  // controller runs.
  instanciateur->SetMotDePasseSuperviseurInitial({});

  TControleurKS controleur(gestion.get(), AInformation, ALigne.Reglages);
  try {
    controleur.Activer();
  } catch (const EExceptionReseau& e) {
    // Raised again as Exception, the type ExecuterControleur catches, with the network error's own
    // text.
    throw Exception(e.GetTexte());
  }
  if (!ALigne.Demonstration.isEmpty()) {
    // The wildcard address can be listened on but is no destination to connect to. With it, or
    // with no address given, the demonstration gets the loopback address; another one passes
    // unchanged.
    const QString adresse = ALigne.Reglages.AdresseTcp.isEmpty() || ALigne.Reglages.AdresseTcp == QStringLiteral("0.0.0.0")
                                ? QStringLiteral("127.0.0.1")
                                : ALigne.Reglages.AdresseTcp;
    PreparerDemonstration(controleur, ALigne.Demonstration, cheminBase, adresse);
  }
  // Shown only after the activation and the demonstration have succeeded. The port is asked of the
  // controller, since the switch may have been left out.
  Dire(stdout, Format(ProgrammeControleur_RS_Ecoute(), int32_t(controleur.PortTcp())));
  TBouclePrincipale::Executer();
  // Comes before the function's end, so the controller stops while the users base is still open.
  controleur.Desactiver();
  return 0;
}

}  // namespace

// The exit status is 0 after a normal service run, 1 when an Exception was caught and 2 for a
// command line that is not understood; an administration command gives its own.
int ExecuterControleur() {
  QStringList parametres;
  for (int32_t i = 1; i <= TLigneDeCommande::ParamCount(); ++i) parametres << TLigneDeCommande::ParamStr(i);
  // Decided first, because LireLigne refuses any word it does not know and must not see an
  // administration line.
  const bool administration = LigneAdministration(parametres);
  TLigneControleur ligne;
  if (!administration && !LireLigne(ligne)) {
    Dire(stderr, QStringLiteral("KsControleur: ") + ProgrammeControleur_RS_Usage() + u'\n');
    // Nothing is registered yet at this point, so there is nothing to undo.
    return 2;
  }
  Ptr<IInformationApplication> information =
      Nouveau<TInformationApplicationKS>(TypeGenreApplicationQuarn::GAQ_Controleur);
  TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
  Ptr<TPileGestionMessageSimple> messages = Nouveau<TPileGestionMessageSimple>(Nouveau<TMessagesControleur>().get());
  TSingletonDictionnaireExtensions::AjouterExtension(IPileGestionMessageSimple::IID,
                                                     static_cast<IPileGestionMessageSimple*>(messages.get()));
  // Stays 1 when the run raises before it gives a status.
  int statut = 1;
  try {
    statut = administration ? ExecuterAdministration(parametres) : Servir(ligne, information.get());
  } catch (const Exception& e) {
    Dire(stderr, QStringLiteral("KsControleur: ") + e.Message() + u'\n');
  }
  // Placed after the catch so that a failed run comes here too. The removal goes in the reverse
  // order of the registration, while messages and information still hold their objects.
  TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
  TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
  return statut;
}

}  // namespace ks
