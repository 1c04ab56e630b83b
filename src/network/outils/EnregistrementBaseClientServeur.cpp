/*
 * Writes an open base into a memory stream and from there into a .SAV file, and can run the same
 * save on a second base read back from such a stream. Small guard objects hold what is changed for
 * the time of a call (states of the base, test context, current rank, extra base), so a return and
 * an exception both undo it, in reverse order of construction. The two orders at the end carry
 * parameters and combine the results, nil meaning success. EnregistrerBaseOuverte turns an
 * Exception into a result, while RelireBaseCouranteEtEnregistrer lets it reach its caller.
 */
#include "network/outils/EnregistrementBaseClientServeur.h"

#include <QFileInfo>

#include "core/application/Application.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/diagnostics/RapportErreur.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "model/conteneurs/Conteneurs.h"

namespace ks {

// The name in second place gives the accessor used below
// (EnregistrementBaseClientServeur_RS_DroitsAdministrateur here). A text with %d or %s needs
// exactly that argument in its Format call, and the tests compare several of these texts word for
// word.
KS_CHAINE_RESSOURCE(EnregistrementBaseClientServeur, DroitsAdministrateur,
                    "Enregistrement de la base refusé : droits d'administrateur nécessaires")
KS_CHAINE_RESSOURCE(EnregistrementBaseClientServeur, AucuneBase, "Aucune base ouverte à l'emplacement %d")
KS_CHAINE_RESSOURCE(EnregistrementBaseClientServeur, DossierDonneesInconnu,
                    "Dossier de données de l'application inconnu")
KS_CHAINE_RESSOURCE(EnregistrementBaseClientServeur, DossierDiagnosticsImpossible,
                    "Impossible de créer le dossier de diagnostic %s")
KS_CHAINE_RESSOURCE(EnregistrementBaseClientServeur, DossierNonInscriptible,
                    "Impossible d'écrire dans le dossier de diagnostic %s")
KS_CHAINE_RESSOURCE(EnregistrementBaseClientServeur, EcritureImpossible, "Écriture du fichier %s impossible")
KS_CHAINE_RESSOURCE(EnregistrementBaseClientServeur, CreationBaseImpossible,
                    "Impossible de créer une base à l'emplacement %d")

namespace enregistrement_base_client_serveur {

// While it lives, the base's work session is kept through its writes
// (EtatNetBaseSessionConservee, when the base had it off): a copy written
// elsewhere is no save of the base, whose changes must still count as unsaved.
// With ASansIdentifiant, EtatNetBaseSansIdentifiant too (the identifier
// written empty), switched off when it goes in every case.
class TEcritureCopieEnregistrement {
 public:
  TEcritureCopieEnregistrement(TNetBase* ABase, bool ASansIdentifiant)
      : FBase(ABase), FSansIdentifiant(ASansIdentifiant), FSession(!ABase->EtatActif(EtatNetBaseSessionConservee)) {
    if (FSession) FBase->ActiverEtat(EtatNetBaseSessionConservee);
    if (FSansIdentifiant) FBase->ActiverEtat(EtatNetBaseSansIdentifiant);
  }
  ~TEcritureCopieEnregistrement() {
    if (FSansIdentifiant) FBase->DesactiverEtat(EtatNetBaseSansIdentifiant);
    if (FSession) FBase->DesactiverEtat(EtatNetBaseSessionConservee);
  }
  // A copy would switch the states off twice, the first time while the write may still be running.
  TEcritureCopieEnregistrement(const TEcritureCopieEnregistrement&) = delete;
  TEcritureCopieEnregistrement& operator=(const TEcritureCopieEnregistrement&) = delete;

 private:
  // Borrowed, not owned: the base has to outlive the guard, whose destructor still changes its
  // states.
  TNetBase* FBase;
  bool FSansIdentifiant;
  // Taken before anything is switched on: true when the base had the state off. A base that
  // already kept its session therefore leaves with the state still on.
  bool FSession;
};

// The application's unit-test context, entered while it lives.
class TContexteTestsEnregistrement {
 public:
  // The cast gives null without an application object or with one of another class; entering and
  // leaving are then both skipped.
  TContexteTestsEnregistrement()
      : FApplication(dynamic_cast<TApplicationCommuneQuarn*>(TInstanceApplicationQuarn::GetApplicationQuarn())) {
    if (FApplication) FApplication->GestionContexteTestsUnitaires(true);
  }
  ~TContexteTestsEnregistrement() {
    if (FApplication) FApplication->GestionContexteTestsUnitaires(false);
  }
  TContexteTestsEnregistrement(const TContexteTestsEnregistrement&) = delete;
  TContexteTestsEnregistrement& operator=(const TContexteTestsEnregistrement&) = delete;

 private:
  TApplicationCommuneQuarn* FApplication;
};

// The current rank, given back when it goes.
class TRangCourantEnregistrement {
 public:
  // The rank is read here, so the guard has to be built before the first FixerRangBaseCourante of
  // the function it protects.
  TRangCourantEnregistrement() : FRang(RangBaseCourante()) {}
  ~TRangCourantEnregistrement() { FixerRangBaseCourante(FRang); }
  TRangCourantEnregistrement(const TRangCourantEnregistrement&) = delete;
  TRangCourantEnregistrement& operator=(const TRangCourantEnregistrement&) = delete;

 private:
  int32_t FRang;
};

// The base read back at Rang: closed, then removed from the list, when it goes.
struct TBaseRelueEnregistrement {
  // Only the rank is held and the base is looked up again at the end, so the guard can be built
  // before the base exists; if the creation fails, the closing is skipped.
  int32_t Rang;
  ~TBaseRelueEnregistrement() {
    if (TNetBase* base = GetNetBaseOuverte(Rang)) {
      try {
        base->Fermer();
      } catch (const Exception&) {
        // The base is freed right after: a failed closing must not keep it
        // in the list, nor leave a destructor by an exception.
      }
    }
    try {
      SupprimerNetBaseOuverte(Rang);
    } catch (const Exception&) {
      // A subscriber to the removal that raises keeps the base in the list;
      // nothing better can be done from here, and a destructor must not
      // leave by an exception (the read may have failed already).
    }
  }
};

}  // namespace enregistrement_base_client_serveur

QString DossierDiagnostics() {
  Ptr<IDossierSpecial> dossiers;
  QString donnees;
  // Without a holder, donnees stays empty, so a missing holder and an unknown folder end in the
  // same exception.
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers) && dossiers)
    donnees = dossiers->GetDossierDonneesApplication();
  if (donnees.isEmpty()) throw Exception(EnregistrementBaseClientServeur_RS_DossierDonneesInconnu());
  const QString dossier = TPath::Make(donnees, QStringLiteral("Diagnostics"), true);
  if (!CreerDossierPrive(dossier))
    throw Exception(Format(EnregistrementBaseClientServeur_RS_DossierDiagnosticsImpossible(), dossier));
  return dossier + u'/';
}

bool PeutEcrireDansRepertoire(const QString& ARepertoire) {
  // The order of the tests matters: an existing folder passes at once, and the empty path is
  // turned down before CreateDirectory could be called with it.
  if (!TDirectory::Exists(ARepertoire) && (ARepertoire.isEmpty() || !TDirectory::CreateDirectory(ARepertoire)))
    return false;
  const QString machine = NomCompletMachine();
  // The machine's name becomes part of a path, so it is reduced first: a '/' in it would otherwise
  // point into a subfolder.
  const QString nom = TPath::Make(
      ARepertoire, Format(QStringLiteral("fichierTest_%s.txt"), ReduireANomDeFichier(machine)), false);
  bool ecrit = false;
  try {
    // The stream lives only inside the try block, so it is gone before the file is deleted below.
    TFileStream essai(nom, TypeOuvertureFichier::ofCreation, TypePartageFichier::pfExclusif);
    const QByteArray octets = machine.toUtf8();
    // A short write counts as a failure too. Both sides count UTF-8 bytes, not characters: "srv"
    // must answer 3, and an "é" in the name adds 2.
    ecrit = essai.Write(octets.constData(), int32_t(octets.size())) == octets.size();
  } catch (const EFileStreamError&) {
    // Cannot be created: the answer is False.
  }
  TFile::Delete(nom);
  return ecrit;
}

// Separators go first, then the double dots: "../x" becomes ".._x", then "___x". Both steps put in
// only underscores, one for each character taken out, so the length stays the same and no new ".."
// can appear. A single dot is kept, and an empty text stays empty.
QString ReduireANomDeFichier(const QString& ATexte) {
  QString nom = ATexte;
  for (QChar& c : nom)
    if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) c = u'_';
  nom.replace(QStringLiteral(".."), QStringLiteral("__"));
  return nom;
}

QString NomFichierEnregistrementBase(const QString& ANomFichierBase, const QString& AMachine,
                                     const QString& ALibelle) {
  // completeBaseName drops the folder and what follows the last dot: "/a/b.c.kal" gives "b.c".
  // Bases of the same name in different folders thus share one file name for a given machine and
  // label, and a base without a file name gives a name that begins with "_".
  return Format(QStringLiteral("%s_%s_%s.SAV"), ReduireANomDeFichier(QFileInfo(ANomFichierBase).completeBaseName()),
                ReduireANomDeFichier(AMachine), ReduireANomDeFichier(ALibelle));
}

bool UtilisateurConnecteEstAdministrateur() {
  Ptr<IGestionUtilisateurConnecte> utilisateur;
  return TSingletonDictionnaireExtensions::TryGetParTypeInfo(utilisateur) && utilisateur &&
         utilisateur->EstAdministrateur();
}

Ptr<IResultat> EnregistrerBaseOuverte(int32_t ARang, const QString& ALibelle) {
  using namespace enregistrement_base_client_serveur;
  // Tested before the rank is looked up and the folder made, so a refused call creates nothing on
  // disk.
  if (!UtilisateurConnecteEstAdministrateur())
    return Nouveau<TErreur>(EnregistrementBaseClientServeur_RS_DroitsAdministrateur());
  try {
    TNetBase* base = GetNetBaseOuverte(ARang);
    if (!base) return Nouveau<TErreur>(Format(EnregistrementBaseClientServeur_RS_AucuneBase(), ARang));
    const QString dossier = DossierDiagnostics();
    // The trial write comes before the base is serialised: an unwritable folder gets its own
    // message, and the states of the base have not been touched yet.
    if (!PeutEcrireDansRepertoire(dossier))
      return Nouveau<TErreur>(Format(EnregistrementBaseClientServeur_RS_DossierNonInscriptible(), dossier));
    const QString chemin =
        TPath::Make(dossier, NomFichierEnregistrementBase(base->NomFichier(), NomCompletMachine(), ALibelle), true);
    // Declared outside the block because the formatter only points to it and the file is written
    // from it after the formatter is gone.
    TMemoryStream flux;
    Ptr<IResultat> erreur;
    {
      Detenu<TBinaryFormatterWithSize> formateur =
          NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
      // Built last in the block, so it goes first: the base has its states back before the result
      // is looked at.
      TEcritureCopieEnregistrement ecriture(base, true);
      // Any result set here stops the save, whereas the read in RelireBaseCouranteEtEnregistrer
      // stops only on one whose EstErreur is true.
      base->EcrireBase(formateur.get(), nullptr, erreur);
    }
    // A write that answered errors gives no file: the copy would not be whole.
    if (erreur) return erreur;
    // A whole copy or nothing under the name (EcrireFichierEntier says what
    // survives a crash).
    if (!EcrireFichierEntier(chemin, flux))
      throw Exception(Format(EnregistrementBaseClientServeur_RS_EcritureImpossible(), chemin));
    return nullptr;
  } catch (const Exception& e) {
    // The exceptions of DossierDiagnostics and of the failed file write end here, so the command
    // receives their text as an ordinary result.
    return Nouveau<TErreur>(e.Message());
  }
}

Ptr<IResultat> RelireBaseCouranteEtEnregistrer(const TEnregistrementBaseRelue& AEnregistrer) {
  using namespace enregistrement_base_client_serveur;
  // Always rank 0, whatever rank is current at the time of the call.
  TNetBase* courante = GetNetBaseOuverte(0);
  if (!courante) throw Exception(Format(EnregistrementBaseClientServeur_RS_AucuneBase(), 0));
  Ptr<IListeNetBases> liste = TSingletonDictionnaireExtensions::GetParTypeInfo<IListeNetBases>();
  // The first guard built and so the last undone: the base read back is closed and removed while
  // the test context is still on.
  TContexteTestsEnregistrement contexte;
  TMemoryStream flux;
  // One formatter serves the write and the read, so it lives outside the block that holds the
  // states of the base.
  Detenu<TBinaryFormatterWithSize> formateur =
      NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
  Ptr<IResultat> erreur;
  {
    // With false the identifier is written as it stands; it is left empty only in a later save
    // through EnregistrerBaseOuverte.
    TEcritureCopieEnregistrement ecriture(courante, false);
    courante->EcrireBase(formateur.get(), nullptr, erreur);
  }
  if (erreur) return erreur;
  const QString nomFichier = courante->NomFichier();
  // The write leaves the stream at its end; without going back to 0 the read would find nothing.
  flux.SetPosition(0);
  TRangCourantEnregistrement rangCourant;
  // With ranks 0 and 1 taken, this gives 2.
  const int32_t rang = liste->PremierRangLibre(0);
  FixerRangBaseCourante(rang);
  // Built before the base is created, so a failure in any step below is cleaned up. Being declared
  // after rangCourant, it goes first: the base is removed, then the former rank becomes current
  // again.
  TBaseRelueEnregistrement relue{rang};
  TNetBase* base = liste->CreerNetBase(rang, nullptr);
  if (!base) throw Exception(Format(EnregistrementBaseClientServeur_RS_CreationBaseImpossible(), rang));
  // The save takes the start of its file name from here, so the two copies differ only in the
  // label: "Plan 2015_srv_MEMOIRE.SAV" and "Plan 2015_srv_FICHIER.SAV".
  base->SetNomFichier(nomFichier, true);
  Ptr<IResultat> erreurLecture;
  base->LireBaseDepuisStream(formateur.get(), nullptr, erreurLecture, nullptr);
  // A read that answered errors is the check's finding: the copy of a base
  // that did not read back whole is not saved as if it had.
  if (erreurLecture && erreurLecture->EstErreur()) return erreurLecture;
  // The guards are still alive during this call and undo everything right after it, so
  // AEnregistrer must not keep the rank or the base for later.
  return AEnregistrer(rang);
}

// ---------------------------------------------------------------------------

TCommandeEnregistrerBaseClientEtServeur::TCommandeEnregistrerBaseClientEtServeur(const QString& ARepertoire,
                                                                                 int32_t ARang,
                                                                                 IInterlocuteur* AContexte,
                                                                                 const QString& ALibelle)
    : TCommandeReseau(AContexte), FRepertoire(ARepertoire), FLibelle(ALibelle), FRang(ARang) {}

void TCommandeEnregistrerBaseClientEtServeur::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = EnregistrerBaseOuverte(FRang, FLibelle);
}

// The order of these writes is the wire format. A change here needs the same change in
// DeserialiserRequete, and in every peer that exchanges the command.
void TCommandeEnregistrerBaseClientEtServeur::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireInteger(FRang);
  AFormateur->EcrireString(FRepertoire);
  AFormateur->EcrireString(FLibelle);
}

void TCommandeEnregistrerBaseClientEtServeur::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  AFormateur->LireInteger(FRang);
  AFormateur->LireString(FRepertoire);
  AFormateur->LireString(FLibelle);
}

TOrdreDemanderEnregistrementBaseClientEtServeur::TOrdreDemanderEnregistrementBaseClientEtServeur(
    const QString& ARepertoire, bool AAvecRelecture, IInterlocuteur* AContexte)
    : TRequeteReseau(AContexte), FRepertoire(ARepertoire), FAvecRelecture(AAvecRelecture) {}

void TOrdreDemanderEnregistrementBaseClientEtServeur::Traiter(Ptr<IResultat>& AResultat) {
  // If the reread raises, the caller is left with nil and not with an answer from an earlier
  // execution.
  AResultat = nullptr;
  if (!UtilisateurConnecteEstAdministrateur()) {
    AResultat = Nouveau<TErreur>(EnregistrementBaseClientServeur_RS_DroitsAdministrateur());
    return;
  }
  Ptr<IInterlocuteur> interlocuteur;
  Ptr<IGestionnaireInterlocuteurs> gestionnaire;
  // Without a manager the interlocutor stays nil, yet the work goes on: the base is still saved
  // here, and the failed sending shows in envoi.
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire) && gestionnaire)
    gestionnaire->Interlocuteur(1, interlocuteur);

  // Both sides save the base they hold in memory.
  Detenu<TCommandeEnregistrerBaseClientEtServeur> commande = NouveauDetenu<TCommandeEnregistrerBaseClientEtServeur>(
      FRepertoire, 0, interlocuteur.get(), QString::fromLatin1(cLibelleEnregistrementMemoire));
  Ptr<IResultat> envoi;
  // Sent before the save here, so a local failure does not keep the other side from being asked.
  // envoi tells about the sending, not about the save made over there.
  commande->Envoyer(TComportementAsynchrone::Class(), 128, envoi);
  Ptr<IResultat> ici;
  commande->Executer(ici);

  Ptr<IResultat> relue;
  if (FAvecRelecture) {
    // Runs even when the first save answered an error. The captures by reference hold because the
    // function is called only during this call.
    relue = RelireBaseCouranteEtEnregistrer([&](int32_t ARang) {
      // Executed here and not sent: the rank belongs to the temporary base of this program.
      Detenu<TCommandeEnregistrerBaseClientEtServeur> seconde = NouveauDetenu<TCommandeEnregistrerBaseClientEtServeur>(
          FRepertoire, ARang, interlocuteur.get(), QString::fromLatin1(cLibelleEnregistrementFichier));
      Ptr<IResultat> resultat;
      seconde->Executer(resultat);
      return resultat;
    });
  }
  // The first result that is not nil wins. With ici nil and errors in both relue and envoi, relue
  // is answered and envoi is dropped.
  AResultat = ici ? ici : relue ? relue : envoi;
}

void TOrdreDemanderEnregistrementBaseClientEtServeur::SerialiserRequete(IFormatter* AFormateur) {
  TRequeteReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireString(FRepertoire);
  AFormateur->EcrireBoolean(FAvecRelecture);
}

// Mirrors SerialiserRequete: the inherited part, the folder, then the Boolean.
void TOrdreDemanderEnregistrementBaseClientEtServeur::DeserialiserRequete(IFormatter* AFormateur) {
  TRequeteReseau::DeserialiserRequete(AFormateur);
  AFormateur->LireString(FRepertoire);
  AFormateur->LireBoolean(FAvecRelecture);
}

void DeclarerMetaInfoEnregistrementBase() {
  TCommandeEnregistrerBaseClientEtServeur::Class().DeclarerMetaInfoClasse();
  TOrdreDemanderEnregistrementBaseClientEtServeur::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(TCommandeEnregistrerBaseClientEtServeur)
KS_CLASSE_DEFINIE(TOrdreDemanderEnregistrementBaseClientEtServeur)

}  // namespace ks
