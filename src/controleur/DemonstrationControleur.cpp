/*
 * Prepares what a KsServeur data server needs to run a planning with this controller: a base file,
 * the planning's row and an administering account in the users base, and a KsServeur.xcfg store
 * with the controller's address and port and that account's login and password.
 * CreerBaseDemonstration makes the base file; PreparerDemonstration does the rest and takes the
 * file's path without creating it. Every change of the users base is checked for a save error
 * before Diffuser sends it to the copies. Rows, accounts and base files already there are reused,
 * so a second run adds no duplicates.
 */
#include "controleur/DemonstrationControleur.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "controleur/ControleurKS.h"
#include "controleur/MotDePasseInitial.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "programme/ConnexionServiceProgramme.h"
#include "programme/InformationApplicationKS.h"
#include "programme/ServeurProgramme.h"

namespace ks {

// Format fills the two %s in order: the base's path, then the reason, which may be empty.
KS_CHAINE_RESSOURCE(DemonstrationControleur, BaseNonCreee, "La base de démonstration %s n'a pu être créée : %s")
KS_CHAINE_RESSOURCE(DemonstrationControleur, StoreNonEcrit, "Les réglages de KsServeur %s n'ont pu être écrits")
KS_CHAINE_RESSOURCE(DemonstrationControleur, EnregistrementImpossible, "La base des utilisateurs n'a pu être enregistrée : %s")
KS_CHAINE_RESSOURCE(DemonstrationControleur, NomCompte, "KsServeur")

namespace {

// The planning's name as one file name.
QString NomFichierPlanning(const QString& APlanning) {
  QString nom;
  // Letters of every alphabet, digits, '-' and '_' stay, the rest becomes '_': "{lycee}" gives
  // "_lycee_". An empty planning name falls back to "Planning".
  for (QChar c : APlanning) nom += (c.isLetterOrNumber() || c == u'-' || c == u'_') ? c : QChar(u'_');
  return nom.isEmpty() ? QStringLiteral("Planning") : nom;
}

}  // namespace

void ProtegerFichierControleur(const QString& AChemin) {
  // Replaces the whole set of permissions rather than adding to it: only the owner's read and
  // write are asked for.
  QFile::setPermissions(AChemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The data root is named after the program.
QString DossierKsServeurPlanning(const QString& APlanning) {
  // The application name is state of the whole process: it is kept here, replaced while the folder
  // is worked out, and put back before the return, so that the running program's own folders do
  // not move.
  const QString nom = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(QStringLiteral("KsServeur"));
  Ptr<IInformationApplication> information =
      Nouveau<TInformationApplicationKS>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees);
  Ptr<IContexteExecution> contexte = TContexteExecution::CreerContexteServeur(APlanning);
  Ptr<TDossierSpecial> dossiers = Nouveau<TDossierSpecial>(information.get(), contexte.get());
  const QString dossier = dossiers->GetDossierDonneesApplication();
  QCoreApplication::setApplicationName(nom);
  return dossier;
}

QString NomCompteKsServeur() { return DemonstrationControleur_RS_NomCompte(); }

// For "{lycee}" the login is "ksserveur-_lycee_". CompteKsServeur finds the account again by this
// login, so changing its form would make a second account on the next run.
QString LoginCompteKsServeur(const QString& APlanning) { return QStringLiteral("ksserveur-") + NomFichierPlanning(APlanning); }

// The store is returned still open so that the caller can add the login to the same file; AFichier
// receives its path.
Ptr<TPersistanceParametresApplicatif> EcrireLienKsServeur(const QString& APlanning, const QString& AAdresse,
                                                          uint16_t APort, QString& AFichier) {
  const QString dossier = DossierKsServeurPlanning(APlanning);
  QDir().mkpath(dossier);
  // The file name is appended as it is, so the folder's path has to end with a separator.
  AFichier = dossier + QStringLiteral("KsServeur.xcfg");
  Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(AFichier, nullptr);
  TNoeudXml section;
  store->AjouterSection(QStringLiteral("CONNEXIONCONTROLEUR"), 0, section, false);
  // What the section holds is removed first, so that writing the link again leaves one element of
  // each name.
  for (TNoeudXml enfant : section.ElementsEnfants()) enfant.Supprimer();
  section.AjouterElement(QStringLiteral("RECHERCHEUDPACTIVE")).SetTexte(QStringLiteral("false"));
  section.AjouterElement(QStringLiteral("ADRESSEIPSERVEUR")).SetTexte(AAdresse);
  section.AjouterElement(QStringLiteral("PORTTCP")).SetTexte(QString::number(APort));
  if (!store->Sauvegarder()) throw Exception(Format(DemonstrationControleur_RS_StoreNonEcrit(), AFichier));
  ProtegerFichierControleur(AFichier);
  return store;
}

namespace {

// The table calls used here are not checked by their result: a failed save is read from the users
// base's error text, empty when all went well. Call it after each write and before Diffuser, or
// the copies would receive a change that was not saved.
void ControlerEnregistrement(TControleurKS& AControleur) {
  const QString& erreur = AControleur.GestionBase()->GetNetBaseUTI()->ErreurEnregistrement();
  if (!erreur.isEmpty()) throw Exception(Format(DemonstrationControleur_RS_EnregistrementImpossible(), erreur));
}

// The planning's data-server row, made when missing.
uint32_t LignePlanning(TControleurKS& AControleur, const QString& APlanning, const QString& ACheminBase) {
  TXiServeurDonnees& serveurs = *AControleur.Base().ServeursDonnees();
  uint32_t numero = serveurs.ChercherParGUID(APlanning);
  if (numero != 0) {
    TypeServeurDonnees ligne = serveurs.Lire(numero);
    // A row that already names its base file is returned untouched, and ACheminBase is then not
    // written to it.
    if (!ligne.FichierBase.isEmpty()) return numero;
    ligne.FichierBase = ACheminBase;
    serveurs.ModifierArticle(numero, &ligne);
    ControlerEnregistrement(AControleur);
    AControleur.Diffuser(TypeGenreTableBU::GT_ServeurDonnees, TypeGenreModifBU::GM_Modification, ligne.Ident);
    return numero;
  }
  TypeServeurDonnees ligne{};
  ligne.GUID = APlanning;
  ligne.NomSysteme = APlanning;
  ligne.NomPublie = APlanning;
  ligne.FichierBase = ACheminBase;
  ligne.Synchronise = true;
  numero = serveurs.CreerArticle(&ligne);
  ControlerEnregistrement(AControleur);
  // Diffuser takes the row's Ident, while the tables' calls and the returned value use its number;
  // the two must not be swapped.
  AControleur.Diffuser(TypeGenreTableBU::GT_ServeurDonnees, TypeGenreModifBU::GM_Creation, ligne.Ident);
  return numero;
}

// The account administering the planning alone, made when missing.
uint32_t CompteKsServeur(TControleurKS& AControleur, const QString& ALogin, const QString& APlanning, uint32_t AServeur) {
  TBaseXiUTI& base = AControleur.Base();
  uint32_t utilisateur = base.Utilisateurs()->ChercherParLogin(ALogin);
  // The new account gets no password here; PreparerDemonstration draws one afterwards.
  if (utilisateur == 0) {
    TypeUtilisateur ligne{};
    ligne.GenreUtilisateur = GenreUtilisateurStandard;
    ligne.Nom = NomCompteKsServeur();
    ligne.Prenom = APlanning;
    ligne.LoginUtilisateur.SetValeurEnClair(ALogin);
    ligne.Synchronise = true;
    utilisateur = base.Utilisateurs()->CreerArticle(&ligne);
    ControlerEnregistrement(AControleur);
    AControleur.Diffuser(TypeGenreTableBU::GT_Utilisateur, TypeGenreModifBU::GM_Creation, ligne.Ident);
  }
  // Zero means that the user has no group on this data server. An assignment already there is
  // kept, whatever its group.
  if (base.Affectations()->GroupeDeLUtilisateur(utilisateur, AServeur) == 0) {
    TypeAffectationUtilisateur affectation{};
    affectation.NumeroServeurDonnees = AServeur;
    affectation.NumeroUtilisateur = utilisateur;
    affectation.NumeroGroupeUtilisateurs = base.Groupes()->NumeroAdministration;
    affectation.Synchronise = true;
    base.Affectations()->CreerArticle(&affectation);
    ControlerEnregistrement(AControleur);
    AControleur.Diffuser(TypeGenreTableBU::GT_AffectationUtilisateur, TypeGenreModifBU::GM_Creation, affectation.Ident);
  }
  return utilisateur;
}

}  // namespace

QString CheminBaseDemonstration(const QString& APlanning) {
  return QDir(DossierKsServeurPlanning(APlanning)).filePath(NomFichierPlanning(APlanning) + QStringLiteral(".kal"));
}

void CreerBaseDemonstration(const QString& AChemin) {
  // A file already there is never overwritten, whatever it contains.
  if (QFileInfo::exists(AChemin)) return;
  QDir().mkpath(QFileInfo(AChemin).path());
  // Made under another name, then put in place whole.
  const QString provisoire = AChemin + QStringLiteral(".creation.kal");
  // Clears what an interrupted creation may have left under the provisional name.
  QFile::remove(provisoire);
  try {
    // This program object only serves to make the base: its Demarrer is not called here.
    TReglagesEcouteTcp reglages;
    reglages.PortTcp = QStringLiteral("0");
    reglages.AdresseTcp = QStringLiteral("127.0.0.1");
    TServeurProgramme fabrique(reglages);
    TNetBase* base = fabrique.Bases().CreerNetBase(0, nullptr);
    // The empty message is caught just below and becomes BaseNonCreee with no reason after the
    // path.
    if (!base) throw Exception(QString());
    base->CreerBase(provisoire, {TypeModeOuvertureFichier::GOF_LectureEcriture}, nullptr, nullptr);
    // The base is taken off the list before the file is renamed, and the program object itself
    // ends with this block.
    fabrique.Bases().SupprimerNetBase(0);
  } catch (const Exception& e) {
    QFile::remove(provisoire);
    throw Exception(Format(DemonstrationControleur_RS_BaseNonCreee(), AChemin, e.Message()));
  }
  // Permissions are set under the provisional name, before the file appears under its final one.
  ProtegerFichierControleur(provisoire);
  // QFile::rename does not replace an existing file: if AChemin has appeared meanwhile, this
  // raises.
  if (!QFile::rename(provisoire, AChemin))
    throw Exception(Format(DemonstrationControleur_RS_BaseNonCreee(), AChemin, QString()));
}

TResultatDemonstration PreparerDemonstration(TControleurKS& AControleur, const QString& APlanning,
                                             const QString& ACheminBase, const QString& AAdresse) {
  TResultatDemonstration resultat;
  resultat.FichierBase = ACheminBase;
  resultat.Login = LoginCompteKsServeur(APlanning);
  // The row comes first, because the account's assignment needs its number.
  resultat.NumeroServeur = LignePlanning(AControleur, APlanning, ACheminBase);
  const uint32_t utilisateur = CompteKsServeur(AControleur, resultat.Login, APlanning, resultat.NumeroServeur);

  // KsServeur's store: the controller link and the stored login.
  Ptr<TPersistanceParametresApplicatif> store =
      EcrireLienKsServeur(APlanning, AAdresse, AControleur.PortTcp(), resultat.FichierStore);
  // Works on the store just written, so the link and the login end up in the same file.
  Ptr<TParametresConnexionServiceNTClient> service = Nouveau<TParametresConnexionServiceNTClient>(store.get(), nullptr);
  TXiUtilisateur& utilisateurs = *AControleur.Base().Utilisateurs();
  TypeUtilisateur ligne = utilisateurs.Lire(utilisateur);
  const TypeLoginChiffre loginGarde = service->GetLogin();
  // The password is kept only if the store holds this account's login and the account's password
  // is usable and equal to the stored one. On a second run with nothing changed, all of this holds
  // and nothing is drawn; if the account's password was changed elsewhere, the comparison fails
  // and a new one replaces it on both sides.
  const bool garde = !loginGarde.FValeurChiffree.isEmpty() && loginGarde.MemeValeurQue(ligne.LoginUtilisateur) &&
                     MotDePasseUtilisable(ligne.MotDePasse) && service->GetMotDePasse().MemeValeurQue(ligne.MotDePasse);
  if (!garde) {
    QString clair = TirerMotDePasse(TailleMotDePasseCompteKsServeur);
    ligne.MotDePasse.SetValeurEnClair(clair);
    // The clear text is erased as soon as the row has taken the value.
    EffacerTexteClair(clair);
    utilisateurs.ModifierArticle(utilisateur, &ligne);
    // Raises before the store is given the new password, so a failed save does not leave the store
    // with one the users base did not record.
    ControlerEnregistrement(AControleur);
    AControleur.Diffuser(TypeGenreTableBU::GT_Utilisateur, TypeGenreModifBU::GM_Modification, ligne.Ident);
    service->SetLogin(ligne.LoginUtilisateur);
    service->SetMotDePasse(ligne.MotDePasse);
    // Set again, because the login and password were given to the store after EcrireLienKsServeur
    // had set the permissions.
    ProtegerFichierControleur(resultat.FichierStore);
  }
  return resultat;
}

}  // namespace ks
