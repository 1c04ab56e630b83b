/*
 * Pins the contract that remote callers of the business services depend on: identities, method
 * numbers, parameter places and record sizes. The expected values are written out by hand in one
 * table and compared with what the generated code declares, found in the interface hub by GUID, so
 * registration has to run before a lookup. The table also drives the tests that build the call
 * descriptions and look for methods without a signature. Further tests check a few parameter
 * frames, the 32-bit sizes of records and the values left by their Clear methods. A failure here
 * means that the wire contract or a default has moved.
 */
#include "model/interfaces/InterfacesServices.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/objects/Guid.h"
#include "core/serialisation/SerialisateursParametres.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/testing/FormateursTest.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/TypesServices.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/tables/TableKS_Situation.h"

namespace ks {

namespace interfacesservices_test {

// One expected interface. The numbers follow from the others: IServiceSalle has 10 methods of its
// own after the 66 of IServiceRessource, so its first travels as 66 + 3 = 69 and its last as 78. A
// 67th method in IServiceRessource would therefore move the numbers in the six rows that name it
// as parent, although their own methods stay the same.
struct CasInterface {
  const char* Nom;
  // Key of the lookup in the hub. A changed GUID makes the interface impossible to find, which is
  // reported before its other columns are compared.
  const char* Guid;
  const char* Parent;  // "" for IInvokable
  // Leaves out inherited methods: IServiceLettreEnvoyee has 2 here although its last method has
  // number 14, the other 10 belonging to IServiceLettreEnvoyeeCP.
  int32_t NombreMethodesPropres;
  const char* Premiere;    // nil: no method of its own
  // Checked even when Premiere is null: it is then the number that a first own method would
  // receive.
  int32_t NumeroPremiere;  // as it travels: the position in declaration order + 2
  // Name found at the end of the whole list, parents included. For an interface without a method
  // of its own this would be the last method of its parent.
  const char* Derniere;
  int32_t NumeroDerniere;
};

// The contracts of the business-service interfaces: GUID, parent, own
// methods, the first and last with the number a remote call gives them.
const CasInterface InterfacesAttendues[] = {
      {"IServiceStatutProfesseur", "{00467D1A-B16F-4254-AB2C-D1D2388CB62A}", "", 14, "Creer", 3, "SupprimerTableau", 16},
      {"IServiceCivilite", "{2ED23631-3E7F-4261-ACFE-FDB56C96266A}", "", 4, "Creer", 3, "SupprimerTableau", 6},
      {"IServiceCursus", "{97AA8C7A-A4E2-48E7-9FE9-8C117C86CCDF}", "", 15, "Creer", 3, "Enlever", 17},
      {"IServiceFamille", "{F03530BA-EA0E-4920-A2B7-0D5319A62EF5}", "", 17, "Creer", 3, "EnleverGenre", 19},
      {"IServiceLienParente", "{47AA8B82-B110-4DCE-BA9C-756445397080}", "", 6, "CreerSurModele", 3, "SupprimerTableau", 8},
      {"IServiceLieu", "{0563B111-8A78-4063-97FD-7126BEBDF7D4}", "", 5, "Creer", 3, "Supprimer", 7},
      {"IServiceLettreEnvoyeeCP", "{9D6D4ACF-157A-4B4C-ABEB-554BD6E78ADE}", "", 10, "ModifierLettreType", 3, "SupprimerToutes", 12},
      {"IServiceLettreEnvoyee", "{2A0BAC7E-55D8-4C3D-8224-C15357AD46E2}", "IServiceLettreEnvoyeeCP", 2, "Creer", 13, "GererSuppressionCibleOuDestinataire", 14},
      {"IServiceLettreEnvoyeeServeur", "{DFD60572-F02D-474D-BC5E-C2A16C7D9FF6}", "", 1, "RecupererStreamFichier", 3, "RecupererStreamFichier", 3},
      {"IServiceSMSEnvoyeCP", "{B644BE59-6F57-419A-9CA2-815402AAC8E4}", "", 6, "ModifierSMSType", 3, "SupprimerTous", 8},
      {"IServiceSMSEnvoye", "{A6C10425-15BB-4279-97A4-781E4FB3FE42}", "IServiceSMSEnvoyeCP", 2, "Creer", 9, "GererSuppressionCibleOuDestinataire", 10},
      {"IServiceAbsenceEleve", "{CBD0D5B2-731F-446D-B969-5EEDF765012E}", "", 24, "AjouterPeriode", 3, "SupprimerTableau", 26},
      {"IServiceAppel", "{03AABA0E-DBE2-4132-AA6E-ACD3AEBD7197}", "", 4, "CreerSurModele", 3, "SupprimerTableau", 6},
      {"IServicePhoto", "{C185B27D-E19D-42AE-9E64-4033A067E1B0}", "", 4, "CreerEtAffecterPhotoIndividu", 3, "SupprimerPhotosTableauIndividus", 6},
      {"IServicePhotoServeur", "{8E4C2A71-5D9B-4F36-A0E8-2B7D61C94F05}", "", 3, "LirePhotoIndividu", 3, "FiltrerIndividusAvecPhoto", 5},
      {"IServiceDemiPension", "{CB2ACC85-112D-44DC-8207-5D0EEDA2CB2F}", "", 11, "ModifierActivation", 3, "ModifierPausePlace", 13},
      {"IServiceAssurance", "{C51F4B22-36A3-4E4C-8AB9-DEBDE145771D}", "", 4, "Creer", 3, "SupprimerTableau", 6},
      {"IServiceMutuelle", "{40D675D6-A681-4168-B786-A099827451E6}", "", 4, "Creer", 3, "SupprimerTableau", 6},
      {"IServiceMotifCotisation", "{6A134C05-5962-4942-BED4-3C860307D743}", "", 4, "Creer", 3, "SupprimerTableau", 6},
      {"IServiceModaliteAdmission", "{75F9AD60-E068-439A-9390-32176A29EC57}", "", 3, "Creer", 3, "Supprimer", 5},
      {"IServiceModule", "{F816C161-4206-45AA-9F49-C1C62EFB4BD5}", "", 10, "Creer", 3, "SupprimerTableau", 12},
      {"IServicePartition", "{8D5193C2-0D77-40F7-81B5-27C99611F202}", "", 7, "Creer", 3, "SupprimerTableau", 9},
      {"IServicePays", "{15B164AB-976E-43F3-A412-CD2221F87899}", "", 5, "Creer", 3, "Supprimer", 7},
      {"IServicePeriode", "{DFBD3C77-6E34-42F0-B697-93549DC3332C}", "", 8, "Creer", 3, "SupprimerTableau", 10},
      {"IServiceProfession", "{ECBA8CB8-65D7-4AE7-8FA6-DB45B9BC98E7}", "", 5, "CreerSurModele", 3, "SupprimerTableau", 7},
      {"IServiceProvince", "{718E1DA2-3071-4B38-BEEA-DC3E90ADA3CF}", "", 3, "Creer", 3, "Supprimer", 5},
      {"IServiceSite", "{F8DB0E44-8DD3-4447-A494-87C2F3E0A4D6}", "", 10, "Creer", 3, "Supprimer", 12},
      {"IServiceSituation", "{134B882E-F4A9-4A64-899E-5A41E9AA1A12}", "", 5, "CreerSurModele", 3, "SupprimerTableau", 7},
      {"IServiceSousFamille", "{356D8E0B-A15E-4B5B-88DF-76707D440E9B}", "", 4, "Creer", 3, "SupprimerTableau", 6},
      {"IServiceMatiere", "{732C38A1-BD26-4647-B21C-B8E4D4F44771}", "", 21, "Creer", 3, "SupprimerTableau", 23},
      {"IServiceGroupe", "{49E4D733-8DBF-4F74-802A-9A08FB2734DD}", "IServiceRessource", 4, "Creer", 69, "TransfererComposante", 72},
      {"IServiceOption", "{8C02A304-9C44-4C44-95C2-4A55D3D824A9}", "IServiceRessource", 2, "Creer", 69, "CreerPourTableauPartition", 70},
      {"IServiceSalle", "{035F3226-642E-4B20-B07A-2A31A895EEFF}", "IServiceRessource", 10, "Creer", 69, "ModifierCoutHoraireTableau", 78},
      {"IServiceTD", "{E059EF90-27A0-4B33-91CB-8AAC9449CBF5}", "IServiceRessource", 2, "Creer", 69, "CreerPourTableauPartition", 70},
      {"IServiceRelationEleveResponsable", "{E8167A32-316E-418D-ACCE-6EFABF63E716}", "", 6, "CreerSurModele", 3, "SupprimerTableau", 8},
      {"IServiceResponsable", "{B6BE6F80-F2FB-4A30-80D3-8EEB35339204}", "", 28, "CreerSurModele", 3, "ModifierMotDePasseDuTableau", 30},
      {"IServicePersonnel", "{0EFB5631-7A9D-4D5D-A7D0-9B756F92D623}", "", 22, "Creer", 3, "EffacerIdentifiantCASTableau", 24},
      {"IServiceStage", "{5C34327E-E48D-42EB-8EB4-EB07081CCD27}", "", 23, "CreerStage", 3, "ModifierAvantagesEnNatureTableau", 25},
      {"IServiceEntreprise", "{3211DB19-9C77-4213-9246-52F2CF091A7B}", "", 29, "Creer", 3, "ModifierFaxResponsable", 31},
      {"IServiceMaitreDeStage", "{68487AD3-7ECE-4BA3-A119-D017D65BB2B0}", "", 15, "Creer", 3, "ModifierProprietaireTableau", 17},
      {"IServiceActiviteEntreprise", "{3BA1936F-3273-4E13-8AB2-972F7F221AB4}", "", 3, "Ajouter", 3, "Supprimer", 5},
      {"IServiceFonctionDansEntreprise", "{3841E72F-A0A8-48A0-A8BA-30A462F9653B}", "", 3, "Ajouter", 3, "Supprimer", 5},
      {"IServiceDocumentDeStage", "{6586F3E3-4EBD-4973-9C4D-D25852B4C92C}", "", 4, "Creer", 3, "SupprimerTableau", 6},
      {"IServiceDocumentDeStageServeur", "{8121B524-94D6-4E85-8B5A-071DA36BEB8C}", "", 1, "RecupererDocumentDeStageClient", 3, "RecupererDocumentDeStageClient", 3},
      {"IServiceProfesseur", "{C6CFAD7C-32E8-4F63-8633-0A638E9BA26C}", "IServiceRessource", 59, "Creer", 69, "SupprimerAffectationsCoutPromo", 127},
      {"IServiceEleve", "{C5C4A63A-79CB-4F2A-A4AC-56FDD62504F7}", "", 78, "Creer", 3, "SupprimerTableauRelationsRessourceEleve", 80},
      {"IServiceCours", "{0B325C63-CA36-42AB-A33F-60A3514733AC}", "", 64, "Creer", 3, "RemplacerSallesParGroupeDeSalle", 66},
      {"IServiceRessource", "{32B01E50-A3AD-4153-90CA-120E403F01B4}", "", 66, "CreerRessource", 3, "RepartirTDDePartitionDansRegroupement", 68},
      {"IServiceClasse", "{00FD83B8-2466-4365-9788-9B0026804D9A}", "IServiceRessource", 8, "Creer", 69, "RepartirLesEtudiantsDansLesPartitions", 76},
      {"IServiceCalendrier", "{62BE2A43-1FE8-4318-AA38-0DF373B03E58}", "", 9, "Creer", 3, "SupprimerTableau", 11},
      {"IServiceParametresTemps", "{E0D90961-E1A0-41D0-9355-705986110B28}", "", 4, "ModifierPremiereDate", 3, "CloturerLesSemainesEcoulees", 6},
      {"IServiceParametresIndispoParDefaut", "{7405C609-49C4-4F53-82E1-6B7FEF86CA6E}", "", 1, "ModifierIndispoParDefaut", 3, "ModifierIndispoParDefaut", 3},
      {"IServiceAnnulationCours", "{AF93A5AB-E19B-4D96-BC15-DC98FAA87924}", "", 5, "ModifierMotif", 3, "SupprimerTableau", 7},
      {"IServiceTests", "{3C4B55D5-83D4-4CD4-953D-C3B6F196EA89}", "", 1, "VerifierBase", 3, "VerifierBase", 3},
      {"IServiceModuleNotation", "{C6A0482B-035C-4FA1-8263-0DC35F76BA3B}", "", 11, "Creer", 3, "Supprimer", 13},
      {"IServiceServiceNotation", "{621C0E75-BE3C-4654-9860-BA76A94E982D}", "", 31, "Creer", 3, "ModifierGenreParDefautDeService", 33},
      {"IServiceDevoir", "{B234F5EA-D212-4ECE-ABDB-2063E7849587}", "", 18, "CreerSimple", 3, "SupprimerTableau", 20},
      {"IServiceParametresNotation", "{3D0851C9-F0B8-4670-8DD3-625BDDE357D3}", "", 8, "ModifierBaremeNotation", 3, "ModifierMatiereSousService", 10},
      {"IServiceGenreNotation", "{73CE3674-BA9D-4CCE-B73F-E96962AD8693}", "", 3, "ModifierLibelle", 3, "ModifierAbreviation", 5},
      {"IServiceNoteDEleve", "{2893F6DB-291B-4D94-BB1C-6D61EB5B83CA}", "", 3, "Creer", 3, "Supprimer", 5},
      {"IServiceOral", "{FE2844D1-1E0B-4876-B1BD-B202B9733294}", "", 7, "CreerAvecCoursExistant", 3, "SupprimerRelationOralEleve", 9},
      {"IServiceAppreciation", "{945C6543-C203-4AF9-BAED-CB7550890215}", "", 4, "Creer", 3, "SupprimerTableau", 6},
      {"IServiceEtablissement", "{ACE1ADF9-67A0-42C9-94D4-002A9E658373}", "", 13, "Creer", 3, "ModifierNumeroHebergement", 15},
      {"IServiceGenreEtablissement", "{ACF59BCF-A9BC-4DFA-82AB-AD92F6C1568F}", "", 4, "CreerSurModele", 3, "Supprimer", 6},
      {"IServiceFormatImpression", "{439CE9E1-C3BF-4311-A056-E0AB0E8C25A9}", "", 7, "Creer", 3, "VerifierStreamFichier", 9},
      {"IServiceCopieGroupeUtilisateur", "{5D2FDBEF-7515-4BDB-9EC0-A6683C533CEB}", "", 4, "Creer", 3, "SupprimerTableau", 6},
      {"IServiceCopieUtilisateur", "{7C2A0447-8F90-407D-BC19-3BBBD171178C}", "", 5, "Creer", 3, "TransfererLesDonneesProprietairesA", 7},
      {"IServicePublicationSurInternet", "{93AE28FE-C264-4174-8C67-7AEE1A267DB0}", "", 5, "Creer", 3, "Supprimer", 7},
      {"IServiceAutorisationProfesseur", "{ED98FE03-F096-402A-A137-4EE966ED11EF}", "", 5, "CreerSurModele", 3, "SupprimerTableau", 7},
      {"IServicePonderation", "{6365B902-F8AA-46D8-957C-4B89566BAD99}", "", 4, "CreerPonderation", 3, "SupprimerTableauPonderations", 6},
      {"IServiceTypologieCours", "{4A98581D-3FDC-4DA5-86B7-DD2B8A97A5B2}", "", 5, "Creer", 3, "SupprimerTableau", 7},
      {"IServiceRegroupementCours", "{69394BB1-496D-4B04-A9BD-8BE244ED47F3}", "", 2, "Creer", 3, "Supprimer", 4},
      {"IServiceAvantageEnNature", "{5B2E8C41-97D3-4F06-A1C8-3E6D90B24F7A}", "", 4, "Creer", 3, "SupprimerTableau", 6},
      {"IServiceDecision", "{A61D7E92-4C03-4B58-8F1A-D27B95E3C640}", "", 4, "Creer", 3, "SupprimerTableau", 6},
      {"IServiceAdministreUtilisateur", "{9F9A7FFF-2BDD-41D5-8287-93EE314CF7DE}", "", 4, "SynchroniserGeneral", 3, "SynchroniserPersonnel", 6},
      {"IServiceCalendrierNotation", "{3F0C2B6E-8A47-4D1E-9B35-6E2F1A7C04D8}", "", 6, "Creer", 3, "Supprimer", 8},
      {"IServicePeriodeNotation", "{8E6C392F-BBB6-4213-B995-BB506F11B7E8}", "", 23, "Creer", 3, "CloturerPeriodesEcoulees", 25},
      {"IServiceCalendrierNotationHistorique", "{9AE6FAB0-F47B-4F63-A1A7-B8BC55957FEA}", "", 2, "Creer", 3, "Supprimer", 4},
      {"IServicePeriodeNotationHistorique", "{8C1C7446-F34F-41CD-9A60-F91877CFCA5B}", "", 2, "Creer", 3, "Supprimer", 4},
      {"IServiceFichierExterne", "{B7AD5937-CF53-4604-864F-14307962E07E}", "", 16, "CreerFichier", 3, "SynchroniserAvecFichierPhysique", 18},
      {"IServiceFichierExterneServeur", "{5E0C7A93-2B61-4F8D-9A47-D13E86B0C52F}", "", 1, "GetStreamFichierServeur", 3, "GetStreamFichierServeur", 3},
      {"IServiceModeleCours", "{0981156D-CF6F-4912-A6D7-D48DF34C0EFC}", "", 24, "Creer", 3, "SupprimerTableau", 26},
      {"IServiceDemandeReservation", "{60D736BA-26FA-4BDA-B592-FD59EAA27654}", "", 11, "CreerSansCourExistant", 3, "AjouterSalleDansCoursAssocie", 13},
      {"IServicePanneauLumineux", "{48997C74-1FE3-493A-BF77-C40CF58A612F}", "", 19, "Creer", 3, "ModifierPublication", 21},
      {"IServiceRessourceCursus", "{5B0E3F6A-7C21-4D98-A4E3-91F2C6D8B047}", "", 12, "AffecterUnCursusALaRessource", 3, "ModifierCursusDeRessourcePourPeriode", 14},
      {"IServiceMatiereCursus", "{C8D41A27-3E5F-4B06-9D7C-2A6B8E01F354}", "", 18, "CreerLibelle", 3, "EnleverTableauApportsCursus", 20},
      {"IServiceMaquetteBulletin", "{B789A233-4EAA-42C6-87E9-1F22515A0D05}", "", 31, "Creer", 3, "ModifierNumeroSignatureTableau", 33},
      {"IServiceMaquetteReleve", "{56F7ED11-70AC-4001-BA8D-896B316ABAC4}", "", 26, "Creer", 3, "ModifierNumeroSignatureTableau", 28},
      {"IServiceLettreTypeCP", "{2278E898-E596-4174-840E-1A50657E8A7D}", "", 15, "ModifierNomFichier", 3, "SupprimerToutes", 17},
      {"IServiceLettreType", "{F78FC001-A60C-4207-9C5C-D3358F0A7C3E}", "IServiceLettreTypeCP", 2, "Creer", 18, "ModifierCategorie", 19},
      {"IServiceLettreTypeServeur", "{4EE2341E-0552-46D8-A72E-AC2EE5835920}", "", 1, "RecupererStreamFichier", 3, "RecupererStreamFichier", 3},
      {"IServiceMailTypeCP", "{639EB077-A784-4EF9-B649-CE96AB632C17}", "", 4, "ModifierLibelle", 3, "Supprimer", 6},
      {"IServiceMailType", "{3450B81F-0F55-4E2C-8E5A-DD96D384F84B}", "IServiceMailTypeCP", 2, "Creer", 7, "Modifier", 8},
      {"IServiceSignatureCP", "{E192211F-327C-4D0C-BC2A-40D61CD676B7}", "", 4, "Creer", 3, "_Supprimer", 6},
      {"IServiceSignature", "{4EB04995-7819-443C-940D-D7E1CE1AC632}", "IServiceSignatureCP", 1, "Supprimer", 7, "Supprimer", 7},
      {"IServiceSMSTypeCP", "{D4E27A90-3B6C-4F15-8E02-71C9A5B38D46}", "", 6, "ModifierLibelle", 3, "Supprimer", 8},
      {"IServiceSMSType", "{A6C7DADC-5163-4E51-BE80-EDEF3B3B7EF7}", "IServiceSMSTypeCP", 4, "Creer", 9, "ModifierCategorie", 12},
      {"IServiceRapportDImport", "{D4BF7ADA-E2EA-46AB-85E9-9F8BFFF59B61}", "", 4, "Creer", 3, "RecupererStreamFichier", 6},
      {"IServiceSourceImportAuto", "{BB65E868-4082-416D-8742-915144BFED1C}", "", 3, "Creer", 3, "Supprimer", 5},
      {"IServiceFichierParametreUtilisateur", "{8E1E19FE-CE4E-4FA4-B1B5-F372D76B0515}", "", 2, "SupprimerFichierParametreUtilisateur", 3, "SupprimerFichierParametreImpression", 4},
      {"IServiceAuthentifiant", "{A1C57E08-3D6B-4F2E-9B84-7E0D2C5A9F16}", "", 9, "Creer", 3, "SupprimerTableau", 11},
      {"IServiceEnteteCP", "{4E4D441B-E093-45FF-A260-3B3F815AF1CD}", "", 22, "Creer", 3, "ModifierSurModele", 24},
      {"IServiceEntete", "{F3518A3E-BAEC-4785-843F-9016E50E7E7B}", "IServiceEnteteCP", 2, "Supprimer", 25, "SupprimerTableau", 26},
      {"IServiceMotifAbsence", "{CF6816C0-D754-4B75-A793-BFF4B4B5D5D6}", "", 15, "CreerSurModele", 3, "SupprimerTableau", 17},
      {"IServiceMotifAnnulation", "{902E4A10-299A-48BE-B90D-007DAD99C24D}", "", 11, "Creer", 3, "SupprimerTableau", 13},
      {"IServiceIncompatibiliteMatieres", "{720AC271-87BF-4838-98AE-B1D2A5B3C494}", "", 5, "Creer", 3, "SupprimerTableau", 7},
      {"IServiceCoutHoraire", "{005FC8B9-1DE3-41AF-97D7-55FF6523AB4A}", "", 4, "Creer", 3, "SupprimerTableau", 6},
      {"IServiceJourFerie", "{2445BE16-57C6-4B0E-A487-36072261059A}", "", 4, "Ajouter", 3, "SupprimerHorsDates", 6},
      {"IServiceLibelleHeure", "{B36D5780-C432-4EB0-8C57-25F02D33B5C6}", "", 10, "ModifierHoraire", 3, "ModifierTableauVisibleImpressionPlanning", 12},
      {"IServiceLibelleSequence", "{16612288-5155-4B87-B0F4-644DD2963072}", "", 10, "ModifierLibelle", 3, "ModifierTableauVisibleImpressionPlanning", 12},
      {"IServiceProgramme", "{073CA025-869B-4D12-9CE0-1DF260936301}", "", 7, "Creer", 3, "EnleverLeServiceAssocieI", 9},
      {"IServiceProgrammeContenu", "{8D1C000F-766D-425A-9E93-CF3F7CCA1F13}", "", 11, "Creer", 3, "EnleverURLs", 13},
      {"IServiceDocumentJoint", "{78215D1E-FE99-4794-BE16-478FF7E227EC}", "", 6, "Creer", 3, "SupprimerTableau", 8},
      {"IServiceDocumentJointServeur", "{B21FCDBB-A5B3-4B6B-B148-9E7AA4DACE68}", "", 1, "RecupererDocumentJointClient", 3, "RecupererDocumentJointClient", 3},
      {"IServiceParametresStatutProfesseur", "{11A5B1AA-20FB-470D-9D8E-A4E0219D3217}", "", 7, "ModifierNbMoisParDefaut", 3, "ModifierMaxHSA", 9},
      {"IServiceParametresPropriete", "{D0C9E5AF-83C6-4D5F-87C4-628255516EF8}", "", 3, "ModifierVersionHebergee", 3, "ModifierVerificationBaseNecessaire", 5},
      {"IServiceExportICAL", "{0006E2AC-7D45-4D5B-9D7E-160FB29AC59C}", "", 10, "ModifierRepertoire", 3, "ModifierParametres", 12},
      {"IServiceExportVelmara", "{683D9C65-3A0D-4543-A3C1-ECD9B022CE9E}", "", 7, "ModifierRepertoire", 3, "ModifierParametres", 9},
      {"IServiceExportSQL", "{8BBD00D6-2E44-46D9-9E00-2B71C629B42B}", "", 9, "ModifierRepertoire", 3, "ModifierParametres", 11},
      {"IServiceExportTexte", "{4B9BC247-0A8A-42AC-BA0C-D62699F57C07}", "", 9, "ModifierNomFormat", 3, "ModifierParametres", 11},
      {"IServiceImportSQL", "{FE10177C-871D-4A06-A702-597214B61DF8}", "", 6, "ModifierNomFormat", 3, "ModifierParametres", 8},
      {"IServiceImportTexte", "{1FCC30B2-D38A-4BB5-B2DF-15EC0483B798}", "", 7, "ModifierNomFormat", 3, "ModifierParametres", 9},
      {"IServiceSauvegarde", "{19DDDFEC-D9FE-4F3D-97E4-6E929E533851}", "", 6, "ModifierSauvegardeActive", 3, "ModifierParametres", 8},
      {"IServiceArchivage", "{1EBB746F-CC1D-4979-88D5-F3EB87861D74}", "", 10, "ModifierArchivageActif", 3, "ModifierParametres", 12},
      {"IServiceParametresConfiguration", "{5D3F1D32-6336-41EF-B1E1-928B29A3C58F}", "", 15, "ModifierLienSelonElevesAutresClasses", 3, "ModifierDeviseCoutHoraire", 17},
      {"IServiceURL", "{128EAF5C-4CEB-473B-9096-2CEC96B14C59}", "", 3, "Creer", 3, "SupprimerTableau", 5},
      {"IServiceModificationTraduction", "{6CB31ED7-4B85-4047-B0BD-9E91166FFA1F}", "", 2, "ModifierAvecRemplacement", 3, "ModifierOuAjouterTraductions", 4},
      {"INotifieurModificationTraduction", "{3004E4E3-09BE-41EC-84CA-BC3EFE9335F6}", "", 1, "ApresModificationsTraduction", 3, "ApresModificationsTraduction", 3},
      {"INotifCacheOccupationRessources", "{F14C4B11-0249-4CD2-A11B-5458AA374664}", "", 1, "CacheOccupationAMettreAjour", 3, "CacheOccupationAMettreAjour", 3},
      {"INotifieurModificationParametreBaseLibelle", "{2A7D7FC5-A5F4-4284-9889-BA1EA6C5EB9D}", "", 1, "ApresModificationParametreBaseLibelle", 3, "ApresModificationParametreBaseLibelle", 3},
      {"INotifSaisieDuruvOvo", "{46CF6CAB-4191-4086-9F0E-065CC19B87FD}", "", 1, "Saisie", 3, "Saisie", 3},
      {"INotifConsultationDuruvOvo", "{51EF01F4-409F-4E14-AD89-C3734782E932}", "", 1, "ReponseDemandeParametresUtilisateur", 3, "ReponseDemandeParametresUtilisateur", 3},
      {"IServiceDuruvOvo", "{42945A48-372B-4228-BE15-97828CDEFA21}", "", 3, "TraiterSaisiesNet", 3, "DemandeParametresUtilisateur", 5},
      // The grading history's services.
      {"IServiceEleveHistorique", "{A1231F2F-4BA3-4F5E-9818-5E1F3279E08B}", "", 2, "Creer", 3, "Supprimer", 4},
      {"IServiceServiceNotationHistorique", "{940B8709-C6B7-4572-AF44-8C5841A75573}", "", 2, "Creer", 3, "Supprimer", 4},
      {"IServiceModuleNotationHistorique", "{CCFF1520-C893-4C51-BC30-BEEF4272D45E}", "", 4, "Creer", 3, "SupprimerAnneeDeRessource", 6},
      {"IServiceRelationHistoriquePeriodeNotationModuleNotation", "{73033FED-155C-41D4-AECC-FCDEF6FCF596}", "", 2, "Creer", 3, "Supprimer", 4},
      {"IServiceRelationHistoriquePeriodeNotationServiceNotation", "{57C6A21A-F899-4E3C-9B5D-F4CA6FA21FB2}", "", 2, "Creer", 3, "Supprimer", 4},
      {"IServiceRelationHistoriqueServiceNotationModuleNotation", "{334389D8-4859-4064-849A-745C8CC00FD0}", "", 2, "Creer", 3, "Supprimer", 4},
      {"IServiceRelationHistoriqueRessourcePeriodeNotation", "{CACCE5E6-59CF-447B-9517-6CDBD8A6E4D7}", "", 3, "Creer", 3, "Supprimer", 5},
      {"IServiceRelationHistoriqueRessourceEleve", "{DC6A0FB5-59D0-4AED-B380-0B41B618B6DB}", "", 3, "Creer", 3, "Supprimer", 5},
      {"IServiceRessourceHistorique", "{590D42E6-99E9-4E1A-9ECC-48D947A33371}", "", 2, "Creer", 3, "Supprimer", 4},
      {"IServiceMoyenneHistorique", "{6F4F04B3-E647-4A5F-87F1-A8F7E9471D0F}", "", 2, "Creer", 3, "Supprimer", 4},
      // The users base's owner's services (Supprimer of the data servers travels as 19).
      {"IServiceEtatServeurDonnees", "{07E04335-DED6-48B3-8686-E1831F0F1A80}", "", 3, "ServeurDonneesArrete", 3, "ServeurDonneesEnService", 5},
      {"IServiceUtilisateur", "{962FC43B-DBEB-4C81-901F-C9CC16B65FCD}", "", 16, "Creer", 3, "Supprimer", 18},
      {"IServiceGroupeUtilisateurs", "{01FD5219-AB41-462C-93B6-7C6C882F62E6}", "", 8, "Creer", 3, "Supprimer", 10},
      {"IServiceServeurDonnees", "{705B359B-1A60-467D-8D28-F30FE296FF84}", "", 17, "Creer", 3, "Supprimer", 19},
      {"IServiceServeurSecondaire", "{CEC7B5B0-B3DD-4262-AC77-E7F01A2F83CD}", "", 14, "Creer", 3, "Supprimer", 16},
      {"IServiceAffectationUtilisateur", "{E3CDC6F0-A353-407A-95AA-6873B5932B80}", "", 3, "Creer", 3, "Supprimer", 5},
};

// Finds the generated code from the text of a GUID. A text that cannot be parsed and a GUID that
// is not registered both give null, so callers have one case to test.
const TCodeInterface* CodeDe(const char* AGuid) {
  TGUID guid;
  // The parse fills guid, so the lookup below has to wait for its success.
  if (!TGUID::Analyser(QString::fromLatin1(AGuid), guid)) return nullptr;
  return TrouverCodeInterface(guid);
}

}  // namespace interfacesservices_test

using namespace interfacesservices_test;

TEST(InterfacesServices, ChaqueInterfaceASonGuidSonParentEtSesMethodesALeurPlace) {
  // Called again at the start of each test that looks up an interface, so a test can be run alone
  // or in another order. This relies on a repeated registration having no effect.
  EnregistrerInterfacesServices();
  // Counts the rows of the table, not the entries of the hub. A row removed by mistake is noticed
  // here, since the loop below would just check one interface fewer; adding an interface means
  // adding its row and raising this number.
  EXPECT_EQ(std::size(InterfacesAttendues), 149u) << "every interface of the definition files";
  for (const CasInterface& c : InterfacesAttendues) {
    SCOPED_TRACE(c.Nom);
    const TCodeInterface* code = CodeDe(c.Guid);
    // An assertion and not an expectation, because code is dereferenced just below. The first
    // interface that is missing ends this test, and the rows after it are not examined.
    ASSERT_NE(code, nullptr) << "no generated code under " << c.Guid;
    // A reference into the generated declaration, which is read and not copied.
    const TDeclarationInterface& d = *code->Declaration;
    EXPECT_STREQ(d.Nom, c.Nom);
    // A declaration without a parent has a null pointer here, which is turned into the empty text
    // the table uses for interfaces placed directly under IInvokable. EXPECT_STREQ compares the
    // characters, where == would compare addresses.
    EXPECT_STREQ(d.Parent ? d.Parent->Nom : "", c.Parent);
    EXPECT_EQ(d.NombreMethodes, c.NombreMethodesPropres);
    // Numbers from 0 in the declaration table; the three of IInterface come first on the wire.
    const int32_t herites = d.NombreMethodesTotal() - d.NombreMethodes;
    // For a null Premiere there is no own method to name, and the index herites could lie beyond
    // the end of the list.
    if (c.Premiere) {
      // Inherited methods occupy the indexes 0 to herites - 1, so the first own method is at
      // herites. For IServiceMailType, which has 4 inherited methods, Creer is read at index 4.
      EXPECT_STREQ(d.Methode(herites).Nom, c.Premiere);
    }
    // From an index to a wire number the shift is 3. With no inherited method the first one is
    // number 3; after the 4 of IServiceMailTypeCP it is number 7.
    EXPECT_EQ(herites + 3, c.NumeroPremiere);
    EXPECT_STREQ(d.Methode(d.NombreMethodesTotal() - 1).Nom, c.Derniere);
    // The last index is the total minus 1, and adding 3 gives the total plus 2. For
    // IServiceMailType that is 6 + 2 = 8. A method inserted anywhere in the interface or in its
    // parent changes this number.
    EXPECT_EQ(d.NombreMethodesTotal() + 2, c.NumeroDerniere);
  }
}

// Every parameter of every method gets a serialiser: the description of each
// interface builds, and a remote call can carry each method.
TEST(InterfacesServices, LaDescriptionDeChaqueInterfaceSeConstruit) {
  // The descriptions are built from declarations found in the hub, so registration comes first
  // here too.
  EnregistrerInterfacesServices();
  for (const CasInterface& c : InterfacesAttendues) {
    SCOPED_TRACE(c.Nom);
    const TCodeInterface* code = CodeDe(c.Guid);
    ASSERT_NE(code, nullptr);
    // Declared outside the lambda so that the object built inside it is still held for the checks
    // that follow.
    Ptr<TInfoServiceInvocableAuto> description;
    // The construction is run inside MessageDe so that a failure shows the text of the exception
    // beside the name of the interface. The expected text stands for the case where nothing was
    // thrown.
    EXPECT_EQ(test::MessageDe([&] { description = Nouveau<TInfoServiceInvocableAuto>(code->Declaration); }),
              "pas d'exception");
    // Stops before the pointer is used. Without it, a failed construction would be followed by
    // calls on a null description.
    ASSERT_TRUE(description);
    EXPECT_EQ(description->GetNomService(), c.Nom);
    // The description also counts the three methods of IInterface, unlike the declaration table.
    // For IServiceCivilite the last number is 6, so 7 methods are expected, numbered 0 to 6.
    EXPECT_EQ(description->GetNombreMethodes(), c.NumeroDerniere + 1);
    // Starts after the three methods of IInterface and includes the inherited business methods, so
    // the methods of IServiceRessource are also examined through the interfaces that derive from
    // it.
    for (int32_t i = 3; i < description->GetNombreMethodes(); ++i) {
      TInfoMethodeServiceInvocable* m = description->GetInfoMethodeDIndice(i);
      // A method without parameters passes with nothing to check. The others need a serialiser for
      // each parameter, and the message names the method and parameter that lack one.
      for (int32_t p = 0; p < m->NombreParametres(); ++p)
        EXPECT_TRUE(m->GetIEmeInfoParametre(p)->Serialisateur)
            << m->Nom.toStdString() << "." << m->GetIEmeInfoParametre(p)->Nom.toStdString();
    }
  }
}

// Representative frames: where each parameter sits and how it travels.
TEST(InterfacesServices, LesTramesSuiventLesModesDesSignatures) {
  EnregistrerInterfacesServices();
  using M = TypeModeParametre;
  // The four ways of travelling that the cases below use. In C++ an output and an input-output
  // parameter are both plain references (uint32_t& ANumeroCree, TypeCalendrier& ACalendrier), so
  // the signature alone does not tell SR from ESR. ER is a reference that carries a value in
  // without bringing one back, such as const TypeDomaine&.
  const TypeModesParametre E{M::mpEntrant}, SR{M::mpSortant, M::mpParReference},
      ER{M::mpEntrant, M::mpParReference}, ESR{M::mpEntrant, M::mpSortant, M::mpParReference};
  struct Cas {
    const char* Guid;
    const char* Methode;
    const char* Parametre;
    // Position in the 32-bit call frame, not in the memory of this program. In Creer, ANom is at
    // 12 and ANumeroCree one 4-byte slot further on, at 16.
    int32_t Offset;
    TypeModesParametre Modes;
  };
  // One case or more for each of the four modes. The GUIDs are those of rows in
  // InterfacesAttendues, and in the three cases of Modifier and Supprimer the parameter comes
  // after the number of the object, hence offset 16.
  const Cas cas[] = {
      {"{2ED23631-3E7F-4261-ACFE-FDB56C96266A}", "Creer", "ANom", 12, E},
      {"{2ED23631-3E7F-4261-ACFE-FDB56C96266A}", "Creer", "ANumeroCree", 16, SR},
      {"{47AA8B82-B110-4DCE-BA9C-756445397080}", "Modifier", "ALienParente", 16, ESR},
      {"{62BE2A43-1FE8-4318-AA38-0DF373B03E58}", "Modifier", "ACalendrier", 16, ESR},
      {"{AF93A5AB-E19B-4D96-BC15-DC98FAA87924}", "Supprimer", "ADomaine", 16, ER},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.Methode) + "." + c.Parametre);
    // A description is built anew for each case. It stays in scope until the end of the iteration,
    // while p, a plain pointer obtained from it, is in use.
    Ptr<TInfoServiceInvocableAuto> description = Nouveau<TInfoServiceInvocableAuto>(CodeDe(c.Guid)->Declaration);
    TInfoParametreServiceInvocable* p = description->GetInfoMethodeDeNom(c.Methode)->GetInfoParametre(c.Parametre);
    // A parameter that is not found under its name would be null, so the test stops before reading
    // its offset.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Offset, c.Offset);
    // The whole set is compared, so a missing mode fails as well as one too many: an input-output
    // record declared as output only would lose the value the client sends.
    EXPECT_EQ(p->Modes, c.Modes);
  }
  Ptr<TInfoServiceInvocableAuto> civilite =
      Nouveau<TInfoServiceInvocableAuto>(CodeDe("{2ED23631-3E7F-4261-ACFE-FDB56C96266A}")->Declaration);
  // Checks a figure of the whole method, beside the places of its parameters. A parameter added to
  // Creer after ANumeroCree would leave the two offsets above as they are, but not the size of the
  // frame.
  EXPECT_EQ(civilite->GetInfoMethodeDeNom("Creer")->TaillePile, 12);
}

// The records passed by reference travel with their 32-bit layout: a change
// of a field changes the contract with every client.
TEST(InterfacesServices, LaTaille32DesEnregistrementsParReferenceEstFixee) {
  // No registration is needed in this test: the sizes are computed from the type descriptions
  // given by TypeInfo, without a lookup in the hub.
  struct Cas {
    const char* Nom;
    const TTypeInfo* Type;
    // Size in the 32-bit layout, which is not sizeof in this build. TypeCalendrier holds a QString
    // and is expected to take 16 bytes, whereas in a 64-bit Qt 6 program one QString alone takes
    // 24.
    int32_t Taille;
  };
  // TypeParamModifExistenceCours: four week sets (8 each, aligned on 8), then
  // the flags and integers up to 49, the display period at 56, the diagnostic
  // parameters (a 4-byte set and a Boolean) at 64.
  const Cas cas[] = {
      {"TypeDomaine", TypeInfo<TypeDomaine>(), 8},
      {"TypeParametresDiagnostic", TypeInfo<TypeParametresDiagnostic>(), 8},
      {"TypeParamModifExistenceCours", TypeInfo<TypeParamModifExistenceCours>(), 72},
      {"TypeParamModifDomaineRessource", TypeInfo<TypeParamModifDomaineRessource>(), 32},
      {"TypeRepartitionEtudiantDansTD", TypeInfo<TypeRepartitionEtudiantDansTD>(), 24},
      {"TypeLienParente", TypeInfo<TypeLienParente>(), 8},
      {"TypeProfession", TypeInfo<TypeProfession>(), 8},
      {"TypeSituation", TypeInfo<TypeSituation>(), 8},
      {"TypeRelationEleveResponsable", TypeInfo<TypeRelationEleveResponsable>(), 20},
      {"TypeResponsable", TypeInfo<TypeResponsable>(), 84},
      {"TypeCalendrier", TypeInfo<TypeCalendrier>(), 16},
      {"TypeRessource", TypeInfo<TypeRessource>(), 272},
      {"TypeMotDePasseChiffre", TypeInfo<TypeMotDePasseChiffre>(), 8},
      {"TypeLoginChiffre", TypeInfo<TypeLoginChiffre>(), 8},
      {"TypeOptionsAffichageServicesPourBulletin", TypeInfo<TypeOptionsAffichageServicesPourBulletin>(), 7},
  };
  // Sizes include the padding at the end: the 4-byte set and the Boolean of
  // TypeParametresDiagnostic fill 5 bytes, rounded up to 8. Two fields exchanged without changing
  // the total would pass, so the order of fields has to be kept by hand. This is an expectation,
  // so one run lists the sizes that differ.
  for (const Cas& c : cas) EXPECT_EQ(TailleType32(c.Type), c.Taille) << c.Nom;
}

// Every method of the business interfaces has its signature; the room
// request's creation takes the requester's kind as its first parameter.
TEST(InterfacesServices, ToutesLesMethodesOntLeurSignature) {
  // The lookups below go through the hub, both for the rows of the table and for IServiceCours.
  EnregistrerInterfacesServices();
  // The users base's services keep two ranks without a signature: the data
  // servers' two reserved ones.
  const QStringList sansSignature = {QStringLiteral("IServiceServeurDonnees.Reserve1"),
                                     QStringLiteral("IServiceServeurDonnees.Reserve2")};
  // Names are collected and compared once after the loop, so a failure shows the whole list of
  // methods concerned instead of the first one.
  QStringList trouvees;
  for (const CasInterface& c : InterfacesAttendues) {
    const TCodeInterface* code = CodeDe(c.Guid);
    ASSERT_NE(code, nullptr) << c.Nom;
    // Goes through inherited methods too, so a method without a signature in a parent would be
    // listed again under each interface derived from it.
    for (int32_t k = 0; k < code->Declaration->NombreMethodesTotal(); ++k)
      if (code->Declaration->Methode(k).SansSignature)
        trouvees << QStringLiteral("%1.%2").arg(QLatin1String(c.Nom), QLatin1String(code->Declaration->Methode(k).Nom));
  }
  // Works in both directions: a further method without a signature fails, and so does giving a
  // signature to one of the two reserved ranks while it is still in the list.
  EXPECT_EQ(trouvees, sansSignature);
  // Uses the identifier from the generated header and not the text of the table, so here the
  // constant that C++ callers use is itself looked up in the hub.
  const TCodeInterface* code = TrouverCodeInterface(IServiceCours::IID);
  ASSERT_NE(code, nullptr);
  // Index 1 is the second method declared, as indexes start at 0. It travels as number 4 (1 + 3),
  // and the method at index 2 as number 5.
  const TDeclarationMethode& reservation = code->Declaration->Methode(1);
  EXPECT_STREQ(reservation.Nom, "CreerPourReservationSalle");
  // The count, together with the names at this index and the next, fixes the place of the method:
  // one inserted before it would move both names.
  EXPECT_EQ(reservation.NombreParametres, 12);
  EXPECT_STREQ(code->Declaration->Methode(2).Nom, "CreerAPartirAnnulationSeanceRattrapage");
}

// Checks that Clear gives the documented starting values and not just zeros: the set of accepted
// symptoms has to be filled again. Three records are covered, two of which contain the first one
// as a member.
TEST(InterfacesServices, LesParametresDeDiagnosticVidesAcceptentLesSymptomesNonBloquants) {
  TypeParametresDiagnostic p;
  // Set to the opposite of the expected value, so the check after Clear shows that Clear itself
  // reset it.
  p.TotalementLibres = true;
  p.Clear();
  uint32_t masque = 0;
  // Rebuilds the set as bits through Contient, one bit per symptom, so the result does not depend
  // on how the set is stored. The bound is inclusive, and the shift is valid as long as the last
  // symptom is below 32.
  for (int32_t s = 0; s <= int32_t(TypeSymptome::_DPauses); ++s)
    if (p.FSymptomesAcceptes.Contient(TypeSymptome(s))) masque |= 1u << s;
  // As bits this is 6, 7 and 11 to 25, so 17 symptoms are accepted. A symptom inserted in the
  // middle of the enumeration moves the bits after it and fails here, which also signals a change
  // in the numbers that travel.
  EXPECT_EQ(masque, 0x3FFF8C0u);
  EXPECT_FALSE(p.TotalementLibres);
  // Widened for the free weeks: $601 added.
  uint32_t elargi = 0;
  // The same reading on the wider set, obtained from the record as Clear left it.
  for (int32_t s = 0; s <= int32_t(TypeSymptome::_DPauses); ++s)
    if (p.SymptomesAcceptesPourLiberte().Contient(TypeSymptome(s))) elargi |= 1u << s;
  // 0x3FFF8C0 with 0x601 added. The bits gained are 0, 9 and 10, which makes 20 accepted symptoms,
  // while bits 1 to 5 and 8 stay out of both sets.
  EXPECT_EQ(elargi, 0x3FFFEC1u);
  TypeParamModifExistenceCours e;
  // From here on, the fields get values other than the ones expected after Clear. A field that
  // Clear forgot would keep its value and be noticed.
  e.DPAAjouter = e.DCAEnlever = e.PeriodeAffichage = TypeDomaine::DepuisValeur(6);
  e.RemplacementPeriode = e.OnForcePlacementCours = e.DeplacementDomaineAEnleverVersDomaineAJouter = true;
  e.NouvNbSeances = 3;
  e.PlaceFutur = 12;
  // The set is emptied on purpose, as its cleared value is not empty. A Clear that left the nested
  // record alone, or set it to zero, would fail the comparison with p below.
  e.ParametresDiagnostic.FSymptomesAcceptes = TypeSymptomes();
  e.Clear();
  // One expectation for the three week sets given a value above. If it fails, the message does not
  // tell which of them kept its weeks.
  EXPECT_TRUE(e.DPAAjouter.EstVide() && e.DCAEnlever.EstVide() && e.PeriodeAffichage.EstVide());
  // The disjunction has to be false as a whole, so one flag still set is enough to fail.
  EXPECT_FALSE(e.RemplacementPeriode || e.OnForcePlacementCours || e.DeplacementDomaineAEnleverVersDomaineAJouter);
  EXPECT_EQ(e.NouvNbSeances, 0);
  EXPECT_EQ(e.PlaceFutur, 0);
  // Compared with the record cleared above and not with a constant, so the mask is written in one
  // place. It requires Clear on the outer record to leave the same set as Clear on the diagnostic
  // parameters.
  EXPECT_EQ(e.ParametresDiagnostic.FSymptomesAcceptes, p.FSymptomesAcceptes);
  TypeParamModifDomaineRessource r;
  // The same method for the record of a resource's weeks: fill, clear, compare. A field added to
  // either record has to be given a value and a check here, since fields that are not named are
  // not looked at.
  r.DRCAAjouter = TypeDomaine::DepuisValeur(6);
  r.CreerSiInexistante = r.RemplacementRessource = true;
  r.Clear();
  EXPECT_TRUE(r.DRCAAjouter.EstVide());
  EXPECT_FALSE(r.CreerSiInexistante || r.RemplacementRessource);
  // Uses the same reference set p, so the two modification records have to start from the same
  // accepted symptoms.
  EXPECT_EQ(r.ParametresDiagnostic.FSymptomesAcceptes, p.FSymptomesAcceptes);
}

}  // namespace ks
