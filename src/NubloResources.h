#ifndef NUBLORESOURCES_H
#define NUBLORESOURCES_H

/// Registers the resource files built into the library (images, style sheet).
/// Called by main and by the tests before the first resource is used.
void nubloInitResources();

#endif // NUBLORESOURCES_H
