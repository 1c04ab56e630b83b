/*
 * Examines, deletes and dates files on the server's disks, each service method starting with
 * ExigerAdministrateurServeur(). The examination builds its answer as a set of marks, step by
 * step, so a disk failure midway keeps the marks already found, whereas deletion reports its
 * refusals as exceptions. CheminSousRacinesGerees guards the two operations that change the disk,
 * making a folder and deleting a file, with the roots taken from FRacines when it is set.
 */
#include "programme/ServiceInfosFichiersServeur.h"

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"
#include "database/services/GestionProxies.h"
#include "programme/ServiceInfosServeur.h"
#include "programme/SystemeFichiersADistance.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceInfosFichiersServeur, ActionImpossibleServeur, "Action refusée par le serveur")
KS_CHAINE_RESSOURCE(ServiceInfosFichiersServeur, SuppressionImpossible, "Impossible de supprimer le fichier %s")

namespace {

bool EstSeparateur(QChar ACaractere) { return ACaractere == QLatin1Char('/') || ACaractere == QLatin1Char('\\'); }

// The folder part of a file's name, up to its last separator (without it);
// empty for a bare name. "/f" gives "/".
QString DossierDuFichier(const QString& ANom) {
  // After the loop, i is the length up to and including the last separator: "/srv/f" stops at 5
  // and gives "/srv".
  qsizetype i = ANom.size();
  while (i > 0 && !EstSeparateur(ANom[i - 1])) --i;
  if (i == 0) return {};
  return i == 1 ? ANom.left(1) : ANom.left(i - 1);
}

// A network share's path: two separators first.
bool EstCheminUNC(const QString& AChemin) {
  // Either kind of separator counts, even mixed, and the size test keeps both index reads within
  // the string.
  return AChemin.size() >= 2 && EstSeparateur(AChemin[0]) && EstSeparateur(AChemin[1]);
}

}  // namespace

void TServiceInfosFichiersServeurCP::DeclarerProxies() {
  EnregistrerInterfaces_IServiceInfosFichiersServeurCP();
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceInfosFichiersServeurCP::IID)->Declaration);
  // The names must match the interface's methods; one added to the interface gets these
  // authorisations only if it is listed here.
  for (const char* methode : {"ExisteRepertoireOuFichier", "SupprimerFichier", "DateHeureDerniereModifFichier"})
    description->GetInfoMethodeDeNom(QString::fromLatin1(methode))->AutorisationsSpeciales =
        AutorisationsInfosFichiersServeur;
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientTousSaufGestion);
  RecenserProxy(proxy.get());
}

void TServiceInfosFichiersServeurCP::ExisteRepertoireOuFichier(const TypesExisteAVerifier& AVerifier,
                                                               const QString& ANomFichierCompletOuRepertoire,
                                                               TypesExisteCptr& ACptr) {
  using V = TypeExisteAVerifier;
  using C = TypeExisteCptr;
  ExigerAdministrateurServeur();
  // This mark is the answer for the early return on an empty folder name; any other name replaces
  // it below.
  ACptr = TypesExisteCptr{C::eTEC_NomRepertoireVide};
  // A copy, because the service-mode option is rewritten further down as the plain eTAV_Local.
  TypesExisteAVerifier verifier = AVerifier;
  // A folder is made only within the folders the server manages, links
  // resolved: anywhere else the call is refused before anything is examined.
  if (verifier.Contient(V::eTAV_CreerRepertoire)) {
    const QString dossier = verifier.Contient(V::eTAV_NomFichierComplet)
                                ? DossierDuFichier(ANomFichierCompletOuRepertoire)
                                : ANomFichierCompletOuRepertoire;
    QString chemin;
    // An empty folder name passes this test, so that it is answered with its mark and not with an
    // exception. The test stands outside the try block, whose catch would turn the refusal into a
    // mere mark.
    if (!dossier.isEmpty() &&
        !CheminSousRacinesGerees(dossier, FRacines ? FRacines() : RacinesSystemeFichiersGerees(), chemin))
      throw Exception(Format(SystemeFichiersADistance_RS_CheminHorsRacines(), ANomFichierCompletOuRepertoire));
  }
  try {
    const QString& nom = ANomFichierCompletOuRepertoire;
    const QString dossier = verifier.Contient(V::eTAV_NomFichierComplet) ? DossierDuFichier(nom) : nom;
    if (dossier.isEmpty()) return;
    // Set before the disk is touched: if Exists raises, the folder stays marked as absent beside
    // the error mark.
    ACptr = TypesExisteCptr{C::eTEC_RepertoireNotExiste};
    bool existe = TDirectory::Exists(dossier);
    if (existe) {
      ACptr = TypesExisteCptr{};
      if (verifier.Contient(V::eTAV_ExisteFichier) && !TFile::Exists(nom)) ACptr.Inclure(C::eTEC_FichierNotExiste);
    } else if (verifier.Contient(V::eTAV_CreerRepertoire)) {
      TDirectory::CreateDirectory(dossier);
      // The disk is asked again, so the mark goes only when the folder is really there.
      existe = TDirectory::Exists(dossier);
      if (existe) ACptr.Exclure(C::eTEC_RepertoireNotExiste);
    }
    // This option overrides an eTAV_Local sent by the caller. Under the service manager "D:\d"
    // turns the local test on and "\\srv\d" leaves it off; otherwise both leave it off.
    if (verifier.Contient(V::eTAV_UNCOuLocalSiEnServiceWindows)) {
      verifier.Exclure(V::eTAV_UNCOuLocalSiEnServiceWindows);
      verifier.Exclure(V::eTAV_Local);
      if (!EstCheminUNC(dossier) && FEnServiceSysteme) verifier.Inclure(V::eTAV_Local);
    }
    // The UNC form is tested first, so the partition routine is asked only about other paths. An
    // absent folder is tested too.
    if (verifier.Contient(V::eTAV_Local) && (EstCheminUNC(dossier) || TQSPartition::EstDisqueDistant(dossier)))
      ACptr.Inclure(C::eTEC_NotLocal);
    // The write test needs an existing folder, found or just made; without one, only the absence
    // is reported.
    if (verifier.Contient(V::eTAV_DroitReelDEcrire) && existe && !TFile::DroitReelDEcrireDansRepertoire(dossier))
      ACptr.Inclure(C::eTEC_PasDroitEcriture);
  } catch (const std::exception&) {
    // Never raised: the caller reads the failure in the answer.
    ACptr.Inclure(C::eTEC_ErreurLorsDuTraitement);
  }
}

void TServiceInfosFichiersServeurCP::SupprimerFichier(const QString& ANomFichierComplet) {
  ExigerAdministrateurServeur();
  // The order matters: an empty name has an empty folder, so back() is never called on an empty
  // string. "/srv/d/" has the folder "/srv/d" but is refused for its final separator.
  if (DossierDuFichier(ANomFichierComplet).isEmpty() || EstSeparateur(ANomFichierComplet.back()))
    throw Exception(ServiceInfosFichiersServeur_RS_ActionImpossibleServeur());
  // Only within the folders the server manages, links resolved.
  QString chemin;
  if (!CheminSousRacinesGerees(ANomFichierComplet, FRacines ? FRacines() : RacinesSystemeFichiersGerees(), chemin))
    throw Exception(Format(SystemeFichiersADistance_RS_CheminHorsRacines(), ANomFichierComplet));
  // An absent file skips the deletion and the call ends normally, so repeating a deletion raises
  // nothing.
  if (TFile::Exists(ANomFichierComplet) && !TFile::Delete(ANomFichierComplet))
    throw Exception(Format(ServiceInfosFichiersServeur_RS_SuppressionImpossible(), ANomFichierComplet));
}

bool TServiceInfosFichiersServeurCP::DateHeureDerniereModifFichier(const QString& ANomFichierComplet,
                                                                   TDateTime& ADateHeure) {
  ExigerAdministrateurServeur();
  // The exact name: the disk routine would take a mask's first match.
  ADateHeure = TFile::Exists(ANomFichierComplet) ? TFile::LastWriteTime(ANomFichierComplet) : TDateTime(0);
  // Zero stands for no date, so the result follows from the value just assigned.
  return ADateHeure.Valeur != 0;
}

}  // namespace ks
