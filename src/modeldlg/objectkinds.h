#pragma once
// Kind tests by class name, for kinds that live in libraries above the
// model (bookmarks, file publishers): true when the object's class or one of
// its bases carries the name.
class CObject;

bool IsObjectOfClass(const CObject* object, const char* className);
